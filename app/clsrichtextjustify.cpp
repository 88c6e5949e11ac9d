/*
 * Selects the given range. The alignment changes only when the box accepts the advanced typography
 * option and the range reads as left-aligned; then it is set to justified with only the alignment
 * mask. Afterwards the selection collapses to the start.
 */
#include "clsrichtextjustify.h"

using namespace richedit;

void clsRichTextJustify::Justify(RichEdit &hwndr, const int16_t &intStart, const int16_t &intEnd)
{
    PARAFORMAT2 paraFormat;
    CHARRANGE range{intStart, intEnd};

    hwndr.exSetSel(range);
    if (hwndr.setTypographyOptions(TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY) == 1) {
        hwndr.getTypographyOptions();
        hwndr.getParaFormat(paraFormat);
        if (paraFormat.wAlignment == PFA_LEFT) {
            paraFormat.dwMask = PFM_ALIGNMENT;
            paraFormat.wAlignment = PFA_JUSTIFY;
            hwndr.setParaFormat(paraFormat);
        }
    }

    range = {0, 0};
    hwndr.exSetSel(range);
}
