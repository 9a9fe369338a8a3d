/*
 * Turns raw command numbers into enum values, leaving the output untouched when a number is
 * refused; a null output pointer just tests the number.
 */
#include "remote/EditTypes.h"

namespace RemoteEdit {

bool TargetOfEditorMode(std::int32_t editorMode, TargetKind* out) {
    TargetKind kind;
    switch (editorMode) {
    case 0:
        kind = TargetKind::Combination;
        break;
    case 2:
        kind = TargetKind::Program;
        break;
    case 4:
        kind = TargetKind::Multi;
        break;
    default:
        return false;
    }
    if (out)
        *out = kind;
    return true;
}

bool SourceKindOf(std::int32_t value, SourceKind* out) {
    // The range test must precede the cast, which would accept any number.
    if (value < 0 || value > 2)
        return false;
    if (out)
        *out = static_cast<SourceKind>(value);
    return true;
}

} // namespace RemoteEdit
