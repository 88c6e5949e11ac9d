/*
 * Works on ScreenLayout as plain data, with no X connection: lookups by id, the choice of primary
 * output, filtering modes by size, checking a ScreenRecord, and planning a switch. planSwitch uses
 * primaryOutput and primaryMonitor to decide which CRTCs mirror the primary, and commonMode to
 * find a mode that all of a CRTC's outputs share. It uses recordOf to copy each such CRTC into
 * fixed-size form. Every other CRTC that is on keeps its mode and only widens the new screen's
 * bounds.
 */
#include "screenlayout.h"

#include <algorithm>
#include <cmath>

namespace {

// These are the quarter-turn bits of XRandR's Rotation mask; either one swaps a CRTC's width and
// height.
constexpr uint32_t Rotate90 = 2, Rotate270 = 8;

bool sideways(uint32_t rotation)
{
    return (rotation & (Rotate90 | Rotate270)) != 0;
}

// An output may show a picture while the server reports it disconnected:
// what counts is a CRTC that is on.
bool isOn(const ScreenLayout &layout, const ScreenLayout::Output &output)
{
    const ScreenLayout::Crtc *crtc = layout.crtc(output.crtc);
    return crtc && crtc->mode;
}

std::optional<CrtcRecord> recordOf(const ScreenLayout::Crtc &crtc)
{
    // There is no record when the CRTC drives no output or more outputs than a record holds; the
    // outputs are copied in the CRTC's order.
    if (crtc.outputs.empty() || crtc.outputs.size() > size_t(CrtcRecord::MaxOutputs))
        return std::nullopt;
    CrtcRecord record;
    record.crtc = uint32_t(crtc.id);
    record.mode = uint32_t(crtc.mode);
    record.x = crtc.rect.x();
    record.y = crtc.rect.y();
    record.rotation = crtc.rotation;
    record.outputCount = int(crtc.outputs.size());
    std::copy(crtc.outputs.begin(), crtc.outputs.end(), record.outputs);
    return record;
}

// The mode of that size the CRTC's outputs all offer, in the order of its
// first output's list; 0 where there is none.
unsigned long commonMode(const ScreenLayout &layout, const ScreenLayout::Crtc &crtc, QSize size)
{
    const auto output = [&](unsigned long id) -> const ScreenLayout::Output * {
        for (const ScreenLayout::Output &o : layout.outputs)
            if (o.id == id)
                return &o;
        return nullptr;
    };
    const ScreenLayout::Output *first = crtc.outputs.empty() ? nullptr : output(crtc.outputs.front());
    if (!first)
        return 0;
    // Candidates come in the first output's own order, so its preferred mode of that size wins
    // when the others offer it too.
    for (unsigned long id : layout.modesOfSize(*first, size)) {
        const bool everywhere = std::all_of(crtc.outputs.begin(), crtc.outputs.end(), [&](unsigned long o) {
            const ScreenLayout::Output *other = output(o);
            // An output id that the layout does not list makes the mode fail for this CRTC.
            return other && std::find(other->modes.begin(), other->modes.end(), id) != other->modes.end();
        });
        if (everywhere)
            return id;
    }
    return 0;
}

} // namespace

int keepDensity(int pixels, int oldPixels, int oldMm)
{
    // For example, 800 pixels where 1920 pixels were 508 mm gives lround(800 * 508 / 1920) = 212
    // mm; an old size of 0 gives 0, which means not known.
    return oldPixels > 0 ? int(std::lround(double(pixels) * oldMm / oldPixels)) : 0;
}

const ScreenLayout::Crtc *ScreenLayout::crtc(unsigned long id) const
{
    for (const Crtc &c : crtcs)
        if (c.id == id && id != 0)
            return &c;
    return nullptr;
}

const ScreenLayout::Mode *ScreenLayout::mode(unsigned long id) const
{
    for (const Mode &m : modes)
        if (m.id == id && id != 0)
            return &m;
    return nullptr;
}

const ScreenLayout::Output *ScreenLayout::primaryOutput() const
{
    const Output *firstOn = nullptr;
    const Output *atOrigin = nullptr;
    for (const Output &output : outputs) {
        if (!isOn(*this, output))
            continue;
        // The marked primary returns at once, but only when it is on; otherwise the loop keeps the
        // first output that is on and the first whose CRTC lies at 0,0.
        if (output.id == primary)
            return &output;
        if (!firstOn)
            firstOn = &output;
        // isOn has already found this CRTC, so the pointer is not null.
        if (!atOrigin && crtc(output.crtc)->rect.topLeft() == QPoint(0, 0))
            atOrigin = &output;
    }
    return atOrigin ? atOrigin : firstOn;
}

QRect ScreenLayout::primaryMonitor() const
{
    const Output *output = primaryOutput();
    return output ? crtc(output->crtc)->rect : QRect();
}

std::vector<unsigned long> ScreenLayout::modesOfSize(const Output &output, QSize size) const
{
    std::vector<unsigned long> result;
    for (unsigned long id : output.modes)
        if (const Mode *m = mode(id); m && QSize(m->width, m->height) == size)
            result.push_back(id);
    return result;
}

std::vector<ScreenLayout::Mode> ScreenLayout::distinctSizes(const Output &output) const
{
    std::vector<Mode> result;
    for (unsigned long id : output.modes) {
        const Mode *m = mode(id);
        // modesOfSize includes id itself, so its front is the first mode of that size in the
        // output's list. Only that one is kept for each size, so 800x600 at 60, 1024x768 and
        // 800x600 at 75 yield the first two.
        if (m && modesOfSize(output, QSize(m->width, m->height)).front() == id)
            result.push_back(*m);
    }
    return result;
}

bool ScreenRecord::valid() const
{
    // X screens measure at most 32767 pixels a side.
    const auto side = [](int32_t v) { return v > 0 && v <= 32767; };
    const auto place = [](int32_t v) { return v >= 0 && v < 32768; };
    // The millimetres may be 0 (not known). A valid record has 1 to MaxCrtcs CRTCs, each with a
    // CRTC id, a mode, 1 to MaxOutputs outputs, a place within 0 to 32767 and a nonzero rotation.
    if (!side(width) || !side(height) || mmWidth < 0 || mmHeight < 0 || crtcCount < 1 || crtcCount > MaxCrtcs)
        return false;
    return std::all_of(crtcs, crtcs + crtcCount, [&](const CrtcRecord &c) {
        return c.crtc != 0 && c.mode != 0 && c.outputCount >= 1 && c.outputCount <= CrtcRecord::MaxOutputs
               && place(c.x) && place(c.y) && c.rotation != 0;
    });
}

std::optional<ScreenSwitch> planSwitch(const ScreenLayout &layout, QSize size)
{
    const ScreenLayout::Output *primary = layout.primaryOutput();
    if (!primary)
        return std::nullopt;
    const QRect monitor = layout.primaryMonitor();
    ScreenSwitch plan;
    // before holds the screen's present size, and CRTCs are added to it only for those the switch
    // changes.
    plan.before.width = layout.size.width();
    plan.before.height = layout.size.height();
    plan.before.mmWidth = layout.mm.width();
    plan.before.mmHeight = layout.mm.height();
    // bounds starts empty and becomes the union of rectangles. For example, a primary at 0,0
    // switched to 800 x 600 beside a 1920 x 1080 CRTC at 1920,0 ends at 3839,1079, giving a 3840 x
    // 1080 screen.
    QRect bounds;
    for (const ScreenLayout::Crtc &crtc : layout.crtcs) {
        if (!crtc.mode)
            continue;
        // A CRTC is a mirror when it is the primary's, or when it covers exactly the primary
        // monitor's rectangle; any other CRTC that is on only adds its rectangle.
        if (crtc.id != primary->crtc && crtc.rect != monitor) {
            bounds |= crtc.rect;
            continue;
        }
        const unsigned long mode = commonMode(layout, crtc, size);
        const std::optional<CrtcRecord> record = recordOf(crtc);
        // A single mirror without a mode of that size, a CRTC that cannot be recorded, or more
        // mirrors than the record holds abandons the whole plan.
        if (!mode || !record || plan.before.crtcCount == ScreenRecord::MaxCrtcs)
            return std::nullopt;
        CrtcRecord &was = plan.before.crtcs[plan.before.crtcCount++];
        was = *record;
        CrtcRecord &will = plan.after.crtcs[plan.after.crtcCount++];
        // after starts as a copy, so place, rotation and outputs stay and only the mode changes.
        will = was;
        will.mode = uint32_t(mode);
        // A CRTC turned by 90 or 270 degrees covers the size transposed, so 800 x 600 becomes 600
        // x 800 there.
        bounds |= QRect(crtc.rect.topLeft(), sideways(crtc.rotation) ? size.transposed() : size);
    }
    // The screen reaches from 0,0 to the farthest corner of a CRTC.
    plan.after.width = bounds.right() + 1;
    plan.after.height = bounds.bottom() + 1;
    // The millimetres scale with the pixels, so the density stays as it was.
    plan.after.mmWidth = keepDensity(plan.after.width, plan.before.width, plan.before.mmWidth);
    plan.after.mmHeight = keepDensity(plan.after.height, plan.before.height, plan.before.mmHeight);
    return plan;
}
