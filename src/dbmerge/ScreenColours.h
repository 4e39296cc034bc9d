#pragma once
// DBMERGE's look: the shaded background and the red boxes of the start,
// compare and last screens.

#include <cstdint>

#include "textkit/Screen.h"

namespace dbmerge {

constexpr uint8_t kFillCharacter = 178;
constexpr uint8_t kFillAttribute = 1;

constexpr uint8_t kRedBorder = textkit::attribute(12, 4);
constexpr uint8_t kRedTitle = textkit::attribute(15, 4);
constexpr uint8_t kRedBody = textkit::attribute(14, 4);
constexpr uint8_t kRedLabel = textkit::attribute(14, 4);
constexpr uint8_t kRedValue = textkit::attribute(15, 4);
constexpr uint8_t kRedHeading = textkit::attribute(11, 4);

}  // namespace dbmerge
