#pragma once

#include <cstdint>

// Value type code of a parameter, passed along with every value.
enum SubjectValueType : int32_t
{
    SUBJECT_TYPE_UNSET = 0,
    SUBJECT_TYPE_INT32 = 1,
    SUBJECT_TYPE_UINT32 = 2,
    SUBJECT_TYPE_FLOAT = 3,
    SUBJECT_TYPE_BOOL = 4,
    SUBJECT_TYPE_STRING = 5,
    SUBJECT_TYPE_RAW = 6,
};
