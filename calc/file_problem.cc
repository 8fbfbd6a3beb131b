#include "file_problem.h"

std::string FileProblem::English() const {
  std::string text = path;
  if (line != 0) text += ":" + std::to_string(line);
  return text.empty() ? english : text + ": " + english;
}

std::string FileProblem::Chinese() const {
  std::string text = path;
  if (line != 0) text += "第" + std::to_string(line) + "行";
  return text.empty() ? chinese : text + "：" + chinese;
}
