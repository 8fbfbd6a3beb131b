#include "input_limit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvaro {

namespace {

#define EMOJI "\xF0\x9F\x98\x80"                               // U+1F600, 4 bytes
#define E_ACUTE "e\xCC\x81"                                    // e and a combining acute
#define THUMBS_DARK "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBF"         // U+1F44D U+1F3FF
#define FAMILY "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"  // man ZWJ woman
#define FLAG_CN "\xF0\x9F\x87\xA8\xF0\x9F\x87\xB3"             // C N regional indicators

struct BoundaryCase {
  std::string text;
  std::vector<std::size_t> boundaries;
};

const BoundaryCase kBoundaryTable[] = {
    {"", {0}},
    {"2009", {0, 1, 2, 3, 4}},
    {"年1", {0, 3, 4}},
    {EMOJI "1", {0, 4, 5}},
    {E_ACUTE "1", {0, 3, 4}},
    {THUMBS_DARK, {0, 8}},
    {FAMILY, {0, 11}},
    {FLAG_CN FLAG_CN, {0, 8, 16}},  // two flags, not one run
    {"\xFF"
     "1",
     {0, 1, 2}},              // a stray byte is a character of its own
    {"\xE5\xB9", {0, 1, 2}},  // so is each byte of a cut-off sequence
    {"\xCC\x81"
     "1",
     {0, 2, 3}},  // a mark with nothing before it stands alone
};

TEST(CharacterBoundariesTest, GroupsWhatTheUserSeesAsOneCharacter) {
  for (const BoundaryCase& c : kBoundaryTable) {
    EXPECT_EQ(CharacterBoundaries(c.text), c.boundaries) << c.text;
  }
}

struct EditCase {
  const char* before;
  const char* after;
  const char* kept;
  std::size_t cursor;
};

const EditCase kEditTable[] = {
    // Within the limit: as edited.
    {"2009-12-2", "2009-12-24", "2009-12-24", 10},
    {"", "20091224", "20091224", 8},
    {"2009-12-2", "2009-12-2" EMOJI, "2009-12-2" EMOJI, 13},  // an emoji is one character
    // Typing or pasting past the limit keeps what fits, from the first.
    {"2009-12-24", "2009-12-245", "2009-12-24", 10},
    {"", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJ", 10},
    {"2009", "2009ABCDEFGHIJ", "2009ABCDEF", 10},
    {"200924", "2009ABCDEFGH24", "2009ABCD24", 8},  // pasted in the middle
    // Only whole characters: an emoji, a combining sequence, a flag.
    {"2009-12-20", "2009-12-20" EMOJI, "2009-12-20", 10},
    {"2009-12-2", "2009-12-2" EMOJI EMOJI, "2009-12-2" EMOJI, 13},
    {"2009-12-2", "2009-12-2" E_ACUTE E_ACUTE, "2009-12-2" E_ACUTE, 12},
    {"2009-12-2", "2009-12-2" FLAG_CN FLAG_CN, "2009-12-2" FLAG_CN, 17},
    {"2009-12-2", "2009-12-2" FAMILY "1", "2009-12-2" FAMILY, 20},
    // A write-back longer than the limit: a select-all paste is held to the
    // limit, and a paste into it cannot make it grow.
    {"2009-12-2400", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJ", 10},
    {"2009-12-2400", "2009-12XYZ-2400", "2009-12-2400", 7},
    {"2009-12-2400", "2009-12-240", "2009-12-240", 11},  // shortening always works
    // Replacing a selection frees its room.
    {"2009-12-24", "2009-1ABCDEF", "2009-1ABCD", 10},
};

TEST(LimitUserEditTest, KeepsWholeCharactersUpToTheLimit) {
  for (const EditCase& c : kEditTable) {
    const LimitedEdit edit = LimitUserEdit(c.before, c.after, 10);
    EXPECT_EQ(edit.text, c.kept) << c.before << " -> " << c.after;
    EXPECT_EQ(edit.cursor, c.cursor) << c.before << " -> " << c.after;
  }
}

// The edit remembers where each change starts from: the program's write,
// then what it kept of the user's last change.
TEST(EditLimitTest, FollowsTheProgramsWritesAndTheUsersChanges) {
  EditLimit limit(10);
  limit.Written("2009-12-2400");
  EXPECT_EQ(limit.UserChanged("2009-12-240"), std::nullopt);  // shortened: kept as it is
  const std::optional<LimitedEdit> kept = limit.UserChanged("2009-12-24005");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->text, "2009-12-240");
  EXPECT_EQ(limit.UserChanged("2009-12-240"), std::nullopt);  // the write-back of what it kept
  limit.Written("");
  EXPECT_EQ(limit.UserChanged("1234567890"), std::nullopt);
  ASSERT_TRUE(limit.UserChanged("12345678901"));

  EditLimit none;
  EXPECT_EQ(none.UserChanged("12345678901"), std::nullopt);
}

}  // namespace

}  // namespace kelvaro
