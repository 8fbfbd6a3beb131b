#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace kelvaro {

// The tool's texts are UTF-8 bytes; Qt's are UTF-16.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace kelvaro
