#pragma once

// Registers the picture collection (":/images/..." and ":/ZORController.icns").
// The collection is compiled into the static core library, whose own static
// registration the linker may drop; call this before the first window is
// built. Safe to call any number of times.
void initImageResources();
