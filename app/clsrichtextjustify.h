#pragma once
// Justifies the left-aligned paragraphs of a range of a rich text box by
// means of its advanced typography. Keeps nothing between calls.
#include "richedit/richedit.h"

#include <cstdint>

class clsRichTextJustify
{
public:
    // When the box takes the advanced typography option and the range's
    // first paragraph is left-aligned, every paragraph of the range becomes
    // justified. Leaves an empty selection at the start of the text.
    void Justify(richedit::RichEdit &hwndr, const int16_t &intStart, const int16_t &intEnd);
};
