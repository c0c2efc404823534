#pragma once

namespace tallywise {

// Gives assistive technology the roles Qt cannot tell from these controls' base classes: a
// SpinEdit is a spin button with a value, minimum and maximum; a GripSplitter a splitter; an
// AnchoredPanel a panel; a plain QWidget that is a window a frame, not a filler. Installs once;
// call it before the first control is read (before the window is made).
void InstallAccessibleControls();

}  // namespace tallywise
