#pragma once
// Justifies the left-aligned paragraphs of a range of a rich text box.
class clsRichTextJustify
{
};
