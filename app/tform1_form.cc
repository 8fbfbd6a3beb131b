/*
 * Describes the main window as constant data: a table with one row per component, gathered into a
 * single form description. TForm1's constructor finds components by the name column and binds its
 * handlers under the names in the click column, so a rename here must be matched there. Tab
 * positions run 0 to 3 over the two edits and then the two buttons; the other rows have -1.
 */
#include "tform1_form.h"

#include <array>

namespace kelvaro {

namespace {

// Only Label5's row points here; the others pass null. The row stores the address, so this needs
// static storage and must come before the table.
constexpr FontDescription kCreditFont = {"MS Sans Serif", 4};

using enum ComponentKind;

// clang-format off
constexpr std::array<ComponentDescription, 12> kComponents = {{
  // kind       name         left top width height  caption            tab max cursor               font          click           names    default
  {kLabel,    "Label1",    {24,   8,  60, 13},    "起始日期：",        -1,  0, Cursor::kDefault,   nullptr,      "",             "Edit1",  false},
  {kLabel,    "Label2",    {24,  40,  60, 13},    "截止日期：",        -1,  0, Cursor::kDefault,   nullptr,      "",             "Edit2",  false},
  {kEdit,     "Edit1",     {94,   0,  80, 21},    "",                   0, 10, Cursor::kDefault,   nullptr,      "",             "",       false},
  {kEdit,     "Edit2",     {94,  32,  80, 21},    "",                   1, 10, Cursor::kDefault,   nullptr,      "",             "",       false},
  {kLabel,    "Label3",    {24,  72,  60, 13},    "间隔天数：",        -1,  0, Cursor::kDefault,   nullptr,      "",             "Label4", false},
  {kLabel,    "Label4",    {96,  72,   3, 13},    "",                  -1,  0, Cursor::kDefault,   nullptr,      "",             "",       false},
  {kButton,   "Button1",   {16,  96,  75, 25},    "计算",               2,  0, Cursor::kDefault,   nullptr,      "Button1Click", "",       true},
  {kButton,   "Button2",   {112, 96,  75, 25},    "退出",               3,  0, Cursor::kDefault,   nullptr,      "Button2Click", "",       false},
  {kMainMenu, "MainMenu1", {120, 72,   0,  0},    "",                  -1,  0, Cursor::kDefault,   nullptr,      "",             "",       false},
  {kMenuItem, "N212",      {},                    "说明",              -1,  0, Cursor::kDefault,   nullptr,      "N212Click",    "",       false},
  {kLabel,    "Label5",    {128, 128, 69, 13},    "Designed by Tovaris", -1, 0, Cursor::kHandPoint, &kCreditFont, "Label5Click",  "",       false},
  {kMenuItem, "N1",        {},                    "关于",              -1,  0, Cursor::kDefault,   nullptr,      "N1Click",      "",       false},
}};
// clang-format on

}  // namespace

// A namespace-scope const is local to its source file by default; the extern declaration in the
// included header is what lets other files link to it.
const FormDescription kTForm1Form = {
    .name = "Form1",
    .bounds = {289, 143, 210, 195},
    .caption = "Kelvaro",
    .font = {"MS Sans Serif", -11},
    .fixed_size = true,
    .components = kComponents,
};

}  // namespace kelvaro
