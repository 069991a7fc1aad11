#include "movies/snapguides.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace SnapGuides
{

namespace
{

// One axis of a rectangle: where it starts and how long it is.
struct Span {
    qreal start;
    qreal length;

    qreal at(Edge edge) const
    {
        switch (edge) {
        case Near:
            return start;
        case Middle:
            return start + length / 2;
        case Far:
            return start + length;
        default:
            return start;
        }
    }
};

constexpr Edge edges[] = {Near, Middle, Far};

struct Axis {
    Span moving;
    int movingEdges;
    QList<qreal> candidates;
};

// The shift that brings the nearest of the moving edges onto a candidate, if one is within
// `within` design pixels; whole pixels, as elements stand on whole pixels.
std::optional<int> nearestShift(const Axis &axis, qreal within)
{
    std::optional<qreal> best;
    for (const Edge edge : edges) {
        if (!(axis.movingEdges & edge))
            continue;
        for (const qreal candidate : axis.candidates) {
            const qreal distance = candidate - axis.moving.at(edge);
            if (std::abs(distance) <= within && (!best || std::abs(distance) < std::abs(*best)))
                best = distance;
        }
    }
    if (!best)
        return std::nullopt;
    return int(std::lround(*best));
}

// Every candidate a moving edge meets after the shift, within the half pixel rounding leaves.
QList<qreal> meetings(const Axis &axis, int shift)
{
    QList<qreal> met;
    for (const Edge edge : edges) {
        if (!(axis.movingEdges & edge))
            continue;
        const qreal at = axis.moving.at(edge) + shift;
        for (const qreal candidate : axis.candidates) {
            if (std::abs(candidate - at) <= 0.5 && !met.contains(candidate))
                met << candidate;
        }
    }
    return met;
}

Axis axisOf(const QRect &moving, const QList<QRect> &others, const QSizeF &design, bool horizontal,
            int movingEdges)
{
    const auto span = [horizontal](const QRect &r) {
        return horizontal ? Span{qreal(r.x()), qreal(r.width())}
                          : Span{qreal(r.y()), qreal(r.height())};
    };
    Axis axis{span(moving), movingEdges, {}};
    for (const QRect &other : others) {
        for (const Edge edge : edges)
            axis.candidates << span(other).at(edge);
    }
    axis.candidates << (horizontal ? design.width() : design.height()) / 2;
    return axis;
}

} // namespace

Result snap(const QRect &moving, const QList<QRect> &others, const QSizeF &design, int zoom,
            int xEdges, int yEdges)
{
    const qreal within = reach * 100.0 / std::max(zoom, 1);
    Result result;
    for (const bool horizontal : {true, false}) {
        const Axis axis = axisOf(moving, others, design, horizontal, horizontal ? xEdges : yEdges);
        const std::optional<int> shift = nearestShift(axis, within);
        if (!shift)
            continue;
        (horizontal ? result.offset.rx() : result.offset.ry()) = *shift;
        for (const qreal at : meetings(axis, *shift)) {
            result.guides << (horizontal ? QLineF(at, 0, at, design.height())
                                         : QLineF(0, at, design.width(), at));
        }
    }
    return result;
}

} // namespace SnapGuides
