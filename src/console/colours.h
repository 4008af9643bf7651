#pragma once
// Whether the screens are coloured, decided once at start-up by the device
// of the platform.

/// The NO_COLOR convention (no-color.org): no colours when NO_COLOR is set
/// to anything but the empty text.
bool colours_wanted();
