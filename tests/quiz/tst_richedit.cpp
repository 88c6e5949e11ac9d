// The rich text box: its text, pastes, the rich edit requests it answers,
// and the justified paragraphs it really draws.
#include "forms/runtimeerror.h"
#include "richedit/richtextbox.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace richedit;

namespace {

// Three paragraphs: 0..9, 10..18 and 19..30.
const QString kText = QStringLiteral("Alpha one\nBeta two\nGamma three");

void setAlignments(QTextEdit &edit, const QList<Qt::Alignment> &alignments)
{
    QTextCursor cursor(edit.document());
    for (Qt::Alignment a : alignments) {
        QTextBlockFormat format;
        format.setAlignment(a);
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::NextBlock);
    }
}

// The rightmost dark pixel of each full line of the first paragraph (the
// last line of a paragraph is never stretched).
QList<int> rightInkEdges(RichTextBox &box)
{
    // Grabs the viewport, where the document is painted, rather than the whole widget with its
    // frame, so pixel coordinates line up with the document layout's coordinates.
    const QImage image = box.viewport()->grab().toImage();
    const QTextBlock block = box.document()->begin();
    // Line rectangles from QTextLayout are relative to their block, so each is shifted by the
    // block's top-left in the document to land on image pixels.
    const QPointF origin = box.document()->documentLayout()->blockBoundingRect(block).topLeft();
    QTextLayout *layout = block.layout();
    QList<int> edges;
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QRectF line = layout->lineAt(i).rect().translated(origin);
        int edge = -1;
        // One pixel is trimmed off the top and bottom of each line so that ink or antialiasing
        // from a neighbouring line is not counted.
        for (int y = int(line.top()) + 1; y < int(line.bottom()) - 1; ++y) {
            // Each row is scanned from the right only down to `edge + 1`, so `edge` ends as the
            // rightmost dark pixel over all rows, or -1 when the line has no ink.
            for (int x = image.width() - 1; x > edge; --x) {
                // A grey level under 128 counts as ink, which relies on the black-on-white palette
                // the drawing test sets.
                if (qGray(image.pixel(x, y)) < 128) {
                    edge = x;
                    break;
                }
            }
        }
        edges << edge;
    }
    return edges;
}

// The box as the middle button (the X selection) and a drop reach it: with
// the source they bring, never through the clipboard.
class SourcePaste : public RichTextBox
{
public:
    using RichTextBox::canInsertFromMimeData;
    using RichTextBox::insertFromMimeData;
};

// What an X clipboard or selection that nobody owns gives: an object
// without any format.
void emptyTheClipboard()
{
    // The clipboard takes ownership of the new object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}

// Returns a heap object that the caller must either own or hand to the clipboard, which then owns
// it.
QMimeData *richAndPlain(const QString &html, const QString &text)
{
    auto *mime = new QMimeData;
    mime->setHtml(html);
    mime->setText(text);
    return mime;
}

// The first three ways go through the clipboard; the fourth falls to the last branch of pasteBy.
void pasteWays()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"Ctrl+V", "Shift+Insert", "paste()", "middle button or drop"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

// Pastes the clipboard into box by the way `how` names.
void pasteBy(const QString &how, RichTextBox &box)
{
    // Any other value of `how` takes the last branch, which passes the clipboard's data straight
    // to the protected insertFromMimeData hook; the cast holds only because the tests pass a
    // SourcePaste.
    if (how == QLatin1String("Ctrl+V"))
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    else if (how == QLatin1String("Shift+Insert"))
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    else if (how == QLatin1String("paste()"))
        box.paste();
    else
        static_cast<SourcePaste &>(box).insertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

// Largest minus smallest value; for example {200, 192, 210} gives 18. The list must not be empty,
// which is why callers check its size first.
int spread(const QList<int> &values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low;
}

} // namespace

class TestRichEdit : public QObject
{
    Q_OBJECT
private slots:
    void textIsPlainAndNullRaises94();
    void aPasteOfNothingChangesNothing_data() { pasteWays(); }
    void aPasteOfNothingChangesNothing();
    void aPasteOfTextInsertsItsPlainText_data() { pasteWays(); }
    void aPasteOfTextInsertsItsPlainText();
    void aSourceWithoutFormatIsNothingToInsert();
    void exSetSel_data();
    void exSetSel();
    void getParaFormat_data();
    void getParaFormat();
    void setParaFormatAppliesToEverySelectedParagraph();
    void typographyOptionIsAccepted();
    void justifiedParagraphIsDrawnFlushRight();
};

// setText takes markup literally, so Text() gives the tags back; a null QVariant must raise error
// 94 and leave the earlier text in place.
void TestRichEdit::textIsPlainAndNullRaises94()
{
    RichTextBox box;
    box.setText(QStringLiteral("<b>kiwi</b>"));
    QCOMPARE(box.Text(), QStringLiteral("<b>kiwi</b>"));
    try {
        box.setText(QVariant());
        QFAIL("no error");
    } catch (const forms::RuntimeError &e) {
        QCOMPARE(e.code(), 94);
    }
    QCOMPARE(box.Text(), QStringLiteral("<b>kiwi</b>"));
}

// Whichever way the paste arrives, a clipboard with no format at all must leave "kiwi" untouched.
void TestRichEdit::aPasteOfNothingChangesNothing()
{
    QFETCH(QString, how);
    SourcePaste box;
    box.setText(QStringLiteral("kiwi"));
    box.moveCursor(QTextCursor::End);
    emptyTheClipboard();
    pasteBy(how, box);
    QCOMPARE(box.Text(), QStringLiteral("kiwi"));
}

// The HTML flavour is bold and starts with a non-breaking space, while the plain flavour starts
// with an ordinary space; an exact "kiwi fig" with no bold at the caret shows that the plain text
// was the one inserted.
void TestRichEdit::aPasteOfTextInsertsItsPlainText()
{
    QFETCH(QString, how);
    SourcePaste box;
    box.setText(QStringLiteral("kiwi"));
    box.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setMimeData(richAndPlain(QStringLiteral("<b>&nbsp;fig</b>"), QStringLiteral(" fig")));
    pasteBy(how, box);
    QCOMPARE(box.Text(), QStringLiteral("kiwi fig"));
    QVERIFY(!box.textCursor().charFormat().font().bold());
}

// A null source or a source without any format must be refused, text must be accepted, and
// inserting from null must add nothing.
void TestRichEdit::aSourceWithoutFormatIsNothingToInsert()
{
    SourcePaste box;
    const QMimeData empty;
    QScopedPointer<QMimeData> text(richAndPlain(QStringLiteral("<i>fig</i>"), QStringLiteral("fig")));
    QVERIFY(!box.canInsertFromMimeData(nullptr));
    QVERIFY(!box.canInsertFromMimeData(&empty));
    QVERIFY(box.canInsertFromMimeData(text.get()));
    box.insertFromMimeData(nullptr);
    QCOMPARE(box.Text(), QString());
}

void TestRichEdit::exSetSel_data()
{
    QTest::addColumn<int>("cpMin");
    QTest::addColumn<int>("cpMax");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("position");

    // kText is 30 characters long, so 30 is its end position: ends beyond the text or -1 select up
    // to 30, a start past the end puts both ends at 30, and a negative start becomes 0.
    QTest::newRow("whole text") << 0 << 30 << 0 << 30;
    QTest::newRow("end past the text") << 0 << 1000 << 0 << 30;
    QTest::newRow("end -1") << 0 << -1 << 0 << 30;
    QTest::newRow("empty") << 12 << 12 << 12 << 12;
    QTest::newRow("both past the text") << 40 << 50 << 30 << 30;
    QTest::newRow("negative start") << -5 << 4 << 0 << 4;
}

void TestRichEdit::exSetSel()
{
    QFETCH(int, cpMin);
    QFETCH(int, cpMax);
    QFETCH(int, anchor);
    QFETCH(int, position);

    RichTextBox box;
    box.setText(kText);
    box.hWnd().exSetSel({cpMin, cpMax});
    QCOMPARE(box.textCursor().anchor(), anchor);
    QCOMPARE(box.textCursor().position(), position);
}

void TestRichEdit::getParaFormat_data()
{
    QTest::addColumn<QList<Qt::Alignment>>("alignments");
    QTest::addColumn<int>("cpMin");
    QTest::addColumn<int>("cpMax");
    QTest::addColumn<int>("wAlignment");
    QTest::addColumn<int>("dwMask");

    const Qt::Alignment L = Qt::AlignLeft, C = Qt::AlignHCenter, R = Qt::AlignRight, J = Qt::AlignJustify;
    // dwMask carries PFM_ALIGNMENT only when every selected paragraph shares the first one's
    // alignment; wAlignment always reports the first selected paragraph, even when the alignments
    // are mixed.
    QTest::newRow("all left") << QList{L, L, L} << 0 << 30 << int(PFA_LEFT) << int(PFM_ALIGNMENT);
    QTest::newRow("first centred, mixed") << QList{C, L, R} << 0 << 30 << int(PFA_CENTER) << 0;
    QTest::newRow("first right") << QList{R, R, R} << 0 << 30 << int(PFA_RIGHT) << int(PFM_ALIGNMENT);
    QTest::newRow("first justified") << QList{J, L, L} << 0 << 30 << int(PFA_JUSTIFY) << 0;
    // A selection from 12 to 30 covers paragraphs 1 and 2, both centred, so the alignment counts
    // as common even though paragraph 0 is left-aligned.
    QTest::newRow("from the second paragraph") << QList{L, C, C} << 12 << 30 << int(PFA_CENTER) << int(PFM_ALIGNMENT);
    QTest::newRow("caret in the third paragraph") << QList{L, L, R} << 25 << 25 << int(PFA_RIGHT) << int(PFM_ALIGNMENT);
}

void TestRichEdit::getParaFormat()
{
    QFETCH(QList<Qt::Alignment>, alignments);
    QFETCH(int, cpMin);
    QFETCH(int, cpMax);
    QFETCH(int, wAlignment);
    QFETCH(int, dwMask);

    RichTextBox box;
    box.setText(kText);
    setAlignments(box, alignments);
    box.hWnd().exSetSel({cpMin, cpMax});
    PARAFORMAT2 format;
    box.hWnd().getParaFormat(format);
    QCOMPARE(int(format.wAlignment), wAlignment);
    QCOMPARE(int(format.dwMask), dwMask);
}

// The selection from 5 to 12 touches paragraph 0 (0 to 9) and paragraph 1 (10 to 18), so exactly
// those two must change, and only once the mask names the alignment.
void TestRichEdit::setParaFormatAppliesToEverySelectedParagraph()
{
    RichTextBox box;
    box.setText(kText);
    box.hWnd().exSetSel({5, 12});

    PARAFORMAT2 format;
    format.wAlignment = PFA_CENTER;
    box.hWnd().setParaFormat(format); // dwMask 0: nothing is meant
    QCOMPARE(box.document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignLeft);

    format.dwMask = PFM_ALIGNMENT;
    box.hWnd().setParaFormat(format);
    QCOMPARE(box.document()->findBlockByNumber(0).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(box.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(box.document()->findBlockByNumber(2).blockFormat().alignment(), Qt::AlignLeft);
}

// The options start at 0; setting the advanced flag must return 1 and then be reported back.
void TestRichEdit::typographyOptionIsAccepted()
{
    RichTextBox box;
    QCOMPARE(box.hWnd().getTypographyOptions(), 0);
    QCOMPARE(box.hWnd().setTypographyOptions(TO_ADVANCEDTYPOGRAPHY, TO_ADVANCEDTYPOGRAPHY), 1);
    QCOMPARE(box.hWnd().getTypographyOptions(), TO_ADVANCEDTYPOGRAPHY);
}

// The 225-pixel width makes the paragraph wrap over several lines, and black on white lets
// rightInkEdges tell ink from background.
void TestRichEdit::justifiedParagraphIsDrawnFlushRight()
{
    RichTextBox box;
    box.resize(225, 400);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    box.setPalette(pal);
    box.setText(QStringLiteral(
        "A kiwi is a small brown fruit with fuzzy skin. Inside it is bright green with tiny black seeds "
        "around a pale middle. It tastes sweet and a little sour, and you can scoop it out with a spoon. "
        "Kiwis grow on vines in warm places."));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // Before justification, the right edges of the full lines must differ by more than 8 pixels,
    // or the later check would prove nothing.
    const QList<int> ragged = rightInkEdges(box);
    QVERIFY2(ragged.size() >= 4, "the paragraph needs several full lines");
    QVERIFY2(spread(ragged) > 8, "left-aligned lines should end unevenly");

    // {0, -1} selects the whole text, as the "end -1" row of exSetSel expects; processEvents lets
    // the relayout run before the next grab.
    box.hWnd().exSetSel({0, -1});
    PARAFORMAT2 format;
    format.dwMask = PFM_ALIGNMENT;
    format.wAlignment = PFA_JUSTIFY;
    box.hWnd().setParaFormat(format);
    QCoreApplication::processEvents();

    const QList<int> justified = rightInkEdges(box);
    QCOMPARE(justified.size(), ragged.size());
    QVERIFY2(spread(justified) <= 2, "justified lines should all end at the right margin");
    // Every justified line must reach at least as far right as the longest ragged line did, within
    // 2 pixels.
    QVERIFY(*std::min_element(justified.begin(), justified.end()) >= *std::max_element(ragged.begin(), ragged.end()) - 2);
}

QTEST_MAIN(TestRichEdit)
#include "tst_richedit.moc"
