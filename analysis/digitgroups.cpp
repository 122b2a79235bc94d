#include "analysis/digitgroups.h"

#include <cctype>

namespace quilbo {

std::string groupDigits(std::string numberText) {
    const std::size_t first = numberText.find_first_of("0123456789");
    if (first == std::string::npos)
        return numberText;
    std::size_t end = first;
    while (end < numberText.size() && std::isdigit(static_cast<unsigned char>(numberText[end])))
        ++end;
    for (std::size_t at = end; at > first + 3; at -= 3)
        numberText.insert(at - 3, 1, ',');
    return numberText;
}

} // namespace quilbo
