// Which CRTCs a switch to 800x600 changes, worked out from a plain
// description of the outputs: the primary monitor and its mirrors together
// or none of them, the other monitors never; the screen that results, and
// the record that puts everything back.
#include "display/screenfit.h"
#include "display/screenlayout.h"

#include <QTest>

namespace {

// Mode ids used by every layout built here. M800 and M800b are both 800x600 (at 60 and 75, per the
// table in layoutOf), so a row can tell which of two 800x600 modes a CRTC is given.
enum ModeId : unsigned long { M1024 = 1, M800 = 2, M1280 = 3, M800b = 4 };
// Outputs are 101, 102, 103; their CRTCs 201, 202, 203.
constexpr unsigned long O1 = 101, O2 = 102, O3 = 103, C1 = 201, C2 = 202, C3 = 203;

// One CRTC that is on: the mode it shows, its top-left corner on the screen, the outputs it drives
// and its rotation.
struct On
{
    unsigned long crtc;
    unsigned long mode;
    QPoint at;
    // Two outputs listed here mirror each other on one CRTC.
    std::vector<unsigned long> outputs;
    // 1 keeps the mode's size. A value with bit 2 or 8 set swaps width and height in layoutOf.
    uint32_t rotation = 1;
};

// offers: each output's modes; on: the CRTCs that are on. The screen holds
// them all, at 96 pixels an inch.
ScreenLayout layoutOf(std::vector<std::pair<unsigned long, std::vector<unsigned long>>> offers, std::vector<On> on,
                      unsigned long primary = O1)
{
    ScreenLayout layout;
    // Each entry gives an id, a width, a height and a rate. Every On and every offer must name one
    // of these ids, because layoutOf uses the found mode without a check.
    layout.modes = {{M1024, 1024, 768, 60}, {M800, 800, 600, 60}, {M1280, 1280, 1024, 60}, {M800b, 800, 600, 75}};
    layout.primary = primary;
    QRect bounds;
    // Each CRTC's rect comes from its mode, transposed when rotated. For example, M1024 with
    // rotation 2 at 0,0 gives 768x1024. bounds collects the union of all rects.
    for (const On &c : on) {
        const ScreenLayout::Mode *mode = layout.mode(c.mode);
        QSize size(mode->width, mode->height);
        if (c.rotation & (2 | 8))
            size.transpose();
        layout.crtcs.push_back({c.crtc, c.mode, QRect(c.at, size), c.rotation, c.outputs});
        bounds |= layout.crtcs.back().rect;
    }
    // Each offered output is tied to the CRTC whose outputs list it, or to 0 when none does, which
    // leaves it off.
    for (auto &[output, modes] : offers) {
        unsigned long crtc = 0;
        for (const On &c : on)
            if (std::find(c.outputs.begin(), c.outputs.end(), output) != c.outputs.end())
                crtc = c.crtc;
        layout.outputs.push_back({output, crtc, modes});
    }
    // A CRTC that is off.
    layout.crtcs.push_back({209, 0, QRect(), 1, {}});
    // The screen reaches from 0,0 to the union's far corner. A 1024x768 at 0,0 beside a 1280x1024
    // at 1024,0 gives 2304x1024. With nothing on, the empty union has right and bottom of -1, so
    // the size is 0x0.
    layout.size = QSize(bounds.right() + 1, bounds.bottom() + 1);
    // Millimetres at 96 pixels an inch, truncated: 2304 pixels gives 609.6, stored as 609.
    layout.mm = QSize(int(layout.size.width() * 25.4 / 96), int(layout.size.height() * 25.4 / 96));
    return layout;
}

// "201:2 202:4, screen 800x600", or "none".
QByteArray describe(const std::optional<ScreenSwitch> &plan)
{
    if (!plan)
        return "none";
    QByteArray text;
    // Only the CRTCs the plan's after record holds are named, each as id:mode. A CRTC left alone
    // never appears.
    for (int i = 0; i < plan->after.crtcCount; ++i)
        text += QByteArray::number(plan->after.crtcs[i].crtc) + ':' + QByteArray::number(plan->after.crtcs[i].mode)
                + ' ';
    return text + "screen " + QByteArray::number(plan->after.width) + 'x' + QByteArray::number(plan->after.height);
}

} // namespace

// These let a layout and a record travel as QTest data columns.
Q_DECLARE_METATYPE(ScreenLayout)
Q_DECLARE_METATYPE(ScreenRecord)

class TestScreenSwitch : public QObject
{
    Q_OBJECT
private slots:
    void whichCrtcsSwitch_data()
    {
        QTest::addColumn<ScreenLayout>("layout");
        QTest::addColumn<QByteArray>("switched");
        // The layout's scale on the primary monitor: 1 where it switches.
        QTest::addColumn<double>("scale");

        // both offers 1024x768 and 800x600, wide only 1280x1024, and wideToo 1280x1024 and
        // 800x600.
        const std::vector<unsigned long> both{M1024, M800}, wide{M1280}, wideToo{M1280, M800};
        QTest::newRow("the primary alone") << layoutOf({{O1, both}}, {{C1, M1024, {0, 0}, {O1}}}) << QByteArray("201:2 screen 800x600") << 1.0;
        // The extended monitor still ends at 1024 + 1280 = 2304, so the screen keeps that width
        // after the primary shrinks.
        QTest::newRow("an extended monitor on the right stays")
            << layoutOf({{O1, both}, {O2, wideToo}}, {{C1, M1024, {0, 0}, {O1}}, {C2, M1280, {1024, 0}, {O2}}})
            << QByteArray("201:2 screen 2304x1024") << 1.0;
        // Here the switched primary is the last monitor, so the screen ends at 1280 + 800 = 2080.
        QTest::newRow("an extended monitor on the left stays")
            << layoutOf({{O1, both}, {O2, wideToo}}, {{C2, M1280, {0, 0}, {O2}}, {C1, M1024, {1280, 0}, {O1}}})
            << QByteArray("201:2 screen 2080x1024") << 1.0;
        // Two CRTCs with the same rect count as mirrors, so both switch together.
        QTest::newRow("a mirror on its own CRTC")
            << layoutOf({{O1, both}, {O2, both}}, {{C1, M1024, {0, 0}, {O1}}, {C2, M1024, {0, 0}, {O2}}})
            << QByteArray("201:2 202:2 screen 800x600") << 1.0;
        // Each CRTC takes an 800x600 mode its own outputs offer: 202 gets 4 while 201 gets 2.
        QTest::newRow("a mirror on its own CRTC, with another 800x600 mode")
            << layoutOf({{O1, both}, {O2, {M1024, M800b}}}, {{C1, M1024, {0, 0}, {O1}}, {C2, M1024, {0, 0}, {O2}}})
            << QByteArray("201:2 202:4 screen 800x600") << 1.0;
        QTest::newRow("a mirror on the primary's CRTC")
            << layoutOf({{O1, both}, {O2, both}}, {{C1, M1024, {0, 0}, {O1, O2}}}) << QByteArray("201:2 screen 800x600")
            << 1.0;
        // A shared CRTC needs a mode that every output on it offers. O2 lacks M800, so the CRTC
        // gets M800b.
        QTest::newRow("on one CRTC, the 800x600 mode both outputs offer")
            << layoutOf({{O1, {M1024, M800, M800b}}, {O2, {M1024, M800b}}}, {{C1, M1024, {0, 0}, {O1, O2}}})
            << QByteArray("201:4 screen 800x600") << 1.0;
        // One mirror without 800x600 stops the whole switch. The fit then scales 1024x768 by 1024
        // / 800 = 1.28.
        QTest::newRow("a mirror without 800x600: none switches, fitted")
            << layoutOf({{O1, both}, {O2, {M1024}}}, {{C1, M1024, {0, 0}, {O1}}, {C2, M1024, {0, 0}, {O2}}})
            << QByteArray("none") << 1.28;
        QTest::newRow("a mirror on the primary's CRTC without 800x600")
            << layoutOf({{O1, both}, {O2, {M1024}}}, {{C1, M1024, {0, 0}, {O1, O2}}}) << QByteArray("none") << 1.28;
        // Only the primary and its mirrors may switch, so O2's 800x600 does not help. The scale is
        // the smaller of 1280 / 800 = 1.6 and 1024 / 600.
        QTest::newRow("the primary without 800x600 beside one with it")
            << layoutOf({{O1, {M1280}}, {O2, both}}, {{C1, M1280, {0, 0}, {O1}}, {C2, M1024, {1280, 0}, {O2}}})
            << QByteArray("none") << 1.6;
        QTest::newRow("three outputs: the primary, its mirror and an extended one")
            << layoutOf({{O1, both}, {O2, both}, {O3, wideToo}},
                        {{C1, M1024, {0, 0}, {O1}}, {C2, M1024, {0, 0}, {O2}}, {C3, M1280, {1024, 0}, {O3}}})
            << QByteArray("201:2 202:2 screen 2304x1024") << 1.0;
        // C3 shares C1's rect at 1280,0, so it mirrors the primary and switches with it.
        QTest::newRow("three outputs: the mirror of the primary on the right")
            << layoutOf({{O1, both}, {O2, wide}, {O3, both}},
                        {{C2, M1280, {0, 0}, {O2}}, {C1, M1024, {1280, 0}, {O1}}, {C3, M1024, {1280, 0}, {O3}}})
            << QByteArray("201:2 203:2 screen 2080x1024") << 1.0;
        // Not a mirror: the same size elsewhere.
        QTest::newRow("three outputs: two of the primary's size side by side")
            << layoutOf({{O1, both}, {O2, both}, {O3, wide}},
                        {{C1, M1024, {0, 0}, {O1}}, {C2, M1024, {1024, 0}, {O2}}, {C3, M1280, {2048, 0}, {O3}}})
            << QByteArray("201:2 screen 3328x1024") << 1.0;
        // With primary 0, the output whose CRTC sits at 0,0 is taken as primary. That is O1,
        // although it is listed second.
        QTest::newRow("none marked primary: the output at 0,0")
            << layoutOf({{O2, wideToo}, {O1, both}}, {{C2, M1280, {1024, 0}, {O2}}, {C1, M1024, {0, 0}, {O1}}}, 0)
            << QByteArray("201:2 screen 2304x1024") << 1.0;
        // The switched mode keeps the rotation, so the screen becomes 800 wide turned on its side:
        // 600x800.
        QTest::newRow("a primary turned sideways")
            << layoutOf({{O1, both}}, {{C1, M1024, {0, 0}, {O1}, 2}}) << QByteArray("201:2 screen 600x800") << 1.0;
        // No CRTC on gives no plan, and an empty primary monitor keeps the scale at 1.
        QTest::newRow("nothing on") << layoutOf({{O1, both}}, {}) << QByteArray("none") << 1.0;
    }
    void whichCrtcsSwitch()
    {
        QFETCH(ScreenLayout, layout);
        QFETCH(QByteArray, switched);
        QFETCH(double, scale);
        const std::optional<ScreenSwitch> plan = planSwitch(layout, LayoutScreenSize);
        QCOMPARE(describe(plan), switched);
        // canSwitch is whether a plan exists, so every row with a plan must expect scale 1.
        QCOMPARE(chooseScreenFit(layout.primaryMonitor(), plan.has_value()).scale, scale);
        if (plan) {
            QVERIFY(plan->before.valid() && plan->after.valid());
            // The before record and the after record name the same CRTCs.
            QCOMPARE(plan->before.crtcCount, plan->after.crtcCount);
        }
    }

    // Each CRTC's whole record and the screen in pixels and millimetres, as
    // they were; after the switch the screen keeps its density.
    void theRecordPutsEverythingBack()
    {
        // C1 is turned sideways (768x1024) and drives O1 and O2; C3 lies at 768,0. The screen is
        // 768 + 1280 = 2048 wide and 1024 high.
        const ScreenLayout layout = layoutOf({{O1, {M1024, M800}}, {O2, {M1024, M800}}, {O3, {M1280}}},
                                             {{C1, M1024, {0, 0}, {O1, O2}, 2}, {C3, M1280, {768, 0}, {O3}}});
        const std::optional<ScreenSwitch> plan = planSwitch(layout, LayoutScreenSize);
        QVERIFY(plan);
        const ScreenRecord &before = plan->before;
        QCOMPARE(QSize(before.width, before.height), QSize(2048, 1024));
        QCOMPARE(QSize(before.mmWidth, before.mmHeight), layout.mm);
        // Only C1 is recorded; C3 takes no part in the switch.
        QCOMPARE(before.crtcCount, 1);
        const CrtcRecord &crtc = before.crtcs[0];
        QCOMPARE(crtc.crtc, uint32_t(C1));
        QCOMPARE(crtc.mode, uint32_t(M1024));
        QCOMPARE(QPoint(crtc.x, crtc.y), QPoint(0, 0));
        QCOMPARE(crtc.rotation, uint32_t(2));
        QCOMPARE(std::vector<uint32_t>(crtc.outputs, crtc.outputs + crtc.outputCount), (std::vector<uint32_t>{O1, O2}));

        // After the switch, the record differs from the one before only in its mode.
        CrtcRecord switched = crtc;
        switched.mode = M800;
        QCOMPARE(plan->after.crtcs[0], switched);
        // C3 still ends at 2048, so the pixel size stays, and the millimetres stay with it.
        QCOMPARE(QSize(plan->after.width, plan->after.height), QSize(2048, 1024));
        QCOMPARE(QSize(plan->after.mmWidth, plan->after.mmHeight), layout.mm);
    }

    void aRecordFromElsewhereIsChecked_data()
    {
        QTest::addColumn<ScreenRecord>("record");
        QTest::addColumn<bool>("valid");
        ScreenRecord good;
        good.width = 1024;
        good.height = 768;
        good.crtcCount = 1;
        // A valid record: a screen size and one CRTC that is on, with one output.
        good.crtcs[0] = {C1, M1024, 0, 0, 1, 1, {O1}};
        QTest::newRow("a screen and its CRTC") << good << true;
        QTest::newRow("nothing") << ScreenRecord{} << false;
        ScreenRecord bad = good;
        bad.crtcCount = 0;
        QTest::newRow("no CRTC") << bad << false;
        bad = good;
        // valid() wants between 1 and MaxCrtcs CRTCs, and at most MaxOutputs outputs on each.
        bad.crtcCount = ScreenRecord::MaxCrtcs + 1;
        QTest::newRow("too many CRTCs") << bad << false;
        bad = good;
        bad.crtcs[0].outputCount = CrtcRecord::MaxOutputs + 1;
        QTest::newRow("too many outputs") << bad << false;
        bad = good;
        // Mode 0 marks a CRTC that is off, which a record may not hold.
        bad.crtcs[0].mode = 0;
        QTest::newRow("a CRTC off") << bad << false;
        bad = good;
        bad.width = 40000;
        QTest::newRow("wider than X allows") << bad << false;
        bad = good;
        bad.crtcs[0].x = -1;
        QTest::newRow("left of the screen") << bad << false;
    }
    void aRecordFromElsewhereIsChecked()
    {
        QFETCH(ScreenRecord, record);
        QFETCH(bool, valid);
        QCOMPARE(record.valid(), valid);
    }
};

// The plan and the fit work on plain data, so no application object is made.
QTEST_APPLESS_MAIN(TestScreenSwitch)
#include "tst_screenswitch.moc"
