#pragma once

#include <cstdint>

// Command codes of control frames (frame type 3), the first word of the control head.
enum CtrlCmd : uint16_t
{
    HEARTBEAT = 1,
    SET_PRESET_PARA = 2,
    PRESET_ATTRIBUTES = 3,
    RECALL_PRESET = 4,
    UPGRADE_REQUEST = 9,
    UPGRADE_READY = 10,
    UPGRADE_PACKAGE = 11,
    CLEAR_ALL_USER_PRESETS = 14,
    CLEAR_ALL_FACTORY_PRESETS = 15,
    UPGRADE_RESULT = 16,
    CLICK = 17,
    GET_ALL_PRESET_NAME = 18,
    GET_VALID_PRESETS = 19,
    RESTORE_PRESET = 20,
    SET_PRESET_INFO = 22,
    SET_HARDWARE_CFG = 23,
    GET_HARDWARE_CFG = 24,
};

namespace ControlFormat {
// Command code and a reserved word at the start of every control body.
constexpr int HeadSize = 4;
} // namespace ControlFormat
