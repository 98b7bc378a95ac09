#pragma once

#include <cstdint>
#include <optional>

// Which boxes of the user and locked rights dialogs the current mode may change: a
// mode grants only rights it holds itself. No value: every box enabled (no mask is
// applied). Only the mode decides; the lock flag is not consulted.

// The admin word in admin mode; otherwise no mask.
std::optional<uint32_t> userRightsEnableMask(int mode, uint32_t adminWord);
// The admin word in admin mode, the user word in user mode; otherwise no mask.
std::optional<uint32_t> lockedRightsEnableMask(int mode, uint32_t userWord, uint32_t adminWord);
