#include "engine/display.h"

namespace quilbo {

std::string fieldName(DisplayField field) {
    switch (field.group) {
    case FieldGroup::lblKaiten:
        return "lblKaiten";
    case FieldGroup::lblTime:
        return "lblTime";
    case FieldGroup::lblTousi:
        return "lblTousi";
    case FieldGroup::lblKankin:
        return "lblKankin";
    case FieldGroup::lblSyusi:
        return "lblSyusi";
    case FieldGroup::lblTama:
        return "lblTama";
    case FieldGroup::lblMode:
        return "lblMode";
    case FieldGroup::lblNor:
        return "lblNor(" + std::to_string(field.index) + ")";
    case FieldGroup::lblKak:
        return "lblKak(" + std::to_string(field.index) + ")";
    }
    return {};
}

} // namespace quilbo
