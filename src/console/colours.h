#pragma once
// Whether the screens are coloured, and whether a terminal takes control
// sequences at all, decided once at start-up by the device of the platform
// (and by the commands that draw on a terminal themselves).

/// The NO_COLOR convention (no-color.org): no colours when NO_COLOR is set
/// to anything but the empty text.
bool colours_wanted();

/// One rule for TERM: only "dumb" names a terminal that takes no control
/// sequences. Unset or empty, it is taken for one that takes the common ones,
/// as nearly every terminal does.
bool term_takes_sequences();
