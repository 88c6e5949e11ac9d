// The justifier over a text box that records its requests.
#include "clsrichtextjustify.h"
#include "fakerichedit.h"

#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace richedit;

namespace {

// Three paragraphs: 0..9, 10..18 and 19..30.
const QString kText = QStringLiteral("Alpha one\nBeta two\nGamma three");

// Maps a code letter to a Qt alignment; 'L' and any other letter give left.
Qt::Alignment qtAlignment(char code)
{
    switch (code) {
    case 'C': return Qt::AlignHCenter;
    case 'R': return Qt::AlignRight;
    case 'J': return Qt::AlignJustify;
    default: return Qt::AlignLeft;
    }
}

// One letter per paragraph: L, C, R or J.
QString alignments(const QTextEdit &edit)
{
    QString codes;
    for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next()) {
        // Masks off vertical flags; an alignment that was never set reads as 0 and counts as 'L'.
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        codes += a == Qt::AlignHCenter ? 'C' : a == Qt::AlignRight ? 'R' : a == Qt::AlignJustify ? 'J' : 'L';
    }
    return codes;
}

} // namespace

class TestJustify : public QObject
{
    Q_OBJECT
private slots:
    void justify_data();
    void justify();
};

void TestJustify::justify_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("typographyAnswer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("calls");

    // Builds the expected request log: select the range and set typography options; read them back
    // and the paragraph format only if the answer was accepted; write the paragraph format only if
    // it changes; and select 0,0 at the end in every case.
    auto calls = [](int start, int end, bool accepted, bool set) {
        QStringList c{QStringLiteral("exSetSel:%1,%2").arg(start).arg(end), QStringLiteral("setTypographyOptions:1,1")};
        if (accepted)
            c << QStringLiteral("getTypographyOptions") << QStringLiteral("getParaFormat");
        if (set)
            c << QStringLiteral("setParaFormat:8,4");
        c << QStringLiteral("exSetSel:0,0");
        return c;
    };

    QTest::newRow("left, whole text") << "LLL" << 0 << 30 << 1 << "JJJ" << calls(0, 30, true, true);
    // The rows expect the choice to follow the first paragraph's alignment: LCR becomes JJJ, while
    // CLL stays as it is.
    QTest::newRow("first left, others mixed") << "LCR" << 0 << 30 << 1 << "JJJ" << calls(0, 30, true, true);
    QTest::newRow("centred") << "CCC" << 0 << 30 << 1 << "CCC" << calls(0, 30, true, false);
    QTest::newRow("right") << "RRR" << 0 << 30 << 1 << "RRR" << calls(0, 30, true, false);
    QTest::newRow("already justified") << "JLL" << 0 << 30 << 1 << "JLL" << calls(0, 30, true, false);
    QTest::newRow("first centred, others left") << "CLL" << 0 << 30 << 1 << "CLL" << calls(0, 30, true, false);
    QTest::newRow("end past the text") << "LLL" << 0 << 1000 << 1 << "JJJ" << calls(0, 1000, true, true);
    QTest::newRow("end -1: to the end") << "LLL" << 0 << -1 << 1 << "JJJ" << calls(0, -1, true, true);
    // Positions 12 to 15 fall in "Beta two" (10 to 18), so only the second paragraph changes; the
    // empty range at 12 does the same.
    QTest::newRow("inside second paragraph") << "LLL" << 12 << 15 << 1 << "LJL" << calls(12, 15, true, true);
    QTest::newRow("empty range in second paragraph") << "LLL" << 12 << 12 << 1 << "LJL" << calls(12, 12, true, true);
    QTest::newRow("empty range at the start") << "LLL" << 0 << 0 << 1 << "JLL" << calls(0, 0, true, true);
    // Any typography answer other than 1, here 0, 2 and -1, stops after the options are set:
    // nothing is read back and the format is untouched.
    QTest::newRow("typography refused (0)") << "LLL" << 0 << 30 << 0 << "LLL" << calls(0, 30, false, false);
    QTest::newRow("typography answers 2") << "LLL" << 0 << 30 << 2 << "LLL" << calls(0, 30, false, false);
    QTest::newRow("typography answers -1") << "LLL" << 0 << 30 << -1 << "LLL" << calls(0, 30, false, false);
}

void TestJustify::justify()
{
    QFETCH(QString, before);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, typographyAnswer);
    QFETCH(QString, after);
    QFETCH(QStringList, calls);

    QTextEdit edit;
    edit.setPlainText(kText);
    QTextCursor cursor(edit.document());
    // Gives each paragraph in turn the alignment of its letter in `before`.
    for (const QChar code : before) {
        QTextBlockFormat format;
        format.setAlignment(qtAlignment(code.toLatin1()));
        cursor.setBlockFormat(format);
        cursor.movePosition(QTextCursor::NextBlock);
    }
    // Whatever the user had selected is gone afterwards.
    QTextCursor selection(edit.document());
    // Selects 3 to 25, across all three paragraphs, so the checks below show the selection is
    // dropped.
    selection.setPosition(3);
    selection.setPosition(25, QTextCursor::KeepAnchor);
    edit.setTextCursor(selection);

    FakeRichEdit richEdit(&edit);
    richEdit.typographyAnswer = typographyAnswer;
    // -1 and 1000 both fit in int16_t, so the narrowing keeps every value in the table.
    const int16_t intStart = int16_t(start);
    const int16_t intEnd = int16_t(end);
    clsRichTextJustify().Justify(richEdit, intStart, intEnd);

    QCOMPARE(alignments(edit), after);
    QCOMPARE(richEdit.calls, calls);
    // Only formats change, never the text.
    QCOMPARE(edit.toPlainText(), kText);
    QVERIFY(!edit.textCursor().hasSelection());
    QCOMPARE(edit.textCursor().position(), 0);
}

QTEST_MAIN(TestJustify)
#include "tst_clsrichtextjustify.moc"
