#pragma once

// The events the page's message loop takes from the DOM side (form.js), one
// int each: form id << kFormShift | component index, with kEdited set for a
// change the user made to an edit and clear for a click; kMainFormClosed
// once the main form has closed. form.js has these numbers from the
// generated forms.js, never written by hand.
inline constexpr int kFormShift = 16;
inline constexpr int kComponentMask = (1 << kFormShift) - 1;
inline constexpr int kEdited = 1 << 30;
inline constexpr int kMainFormClosed = -1;
