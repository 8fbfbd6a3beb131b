#pragma once

namespace kelvaro {

// The events the page hands the C++ side (WebPlatform::Dispatch), one int
// each: form id << kFormShift | component index, with kEdited set for a
// change the user made to an edit and clear for a click. form.js has these
// numbers from the generated forms.js, never written by hand.
inline constexpr int kFormShift = 16;
inline constexpr int kComponentMask = (1 << kFormShift) - 1;
inline constexpr int kEdited = 1 << 30;

}  // namespace kelvaro
