#pragma once

#include "uModelBase.h"

#include <QString>

class TRegionInfo;

// Name and placement of a region in LED pixels. With an owner region every move or resize
// is kept inside the owner's bounding rectangle and mirrored on its canvas image.
class TRegionBaseInfo
{
public:
    explicit TRegionBaseInfo(TRegionInfo *owner = nullptr) : m_owner(owner) {}

    TRegionInfo *Owner() const { return m_owner; }
    const QString &Name() const { return m_name; }
    int X() const { return m_x; }
    int Y() const { return m_y; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Stores the name without any event (renames go through TRegionInfo::SetName).
    void AssignName(const QString &name) { m_name = name; }
    void SetX(int value);
    void SetY(int value);
    void SetWidth(int value);
    void SetHeight(int value);
    // Puts position and size back inside the owner's bounds after the bounds changed.
    void Reclamp();

    void SetOnChanged(TChangedHandler handler) { m_onChanged = std::move(handler); }

private:
    enum class Axis {
        Horizontal,
        Vertical
    };
    void SetPosition(Axis axis, int value);
    void SetExtent(Axis axis, int value);

    TRegionInfo *m_owner;
    QString m_name;
    int m_x = -1;
    int m_y = -1;
    int m_width = -1;
    int m_height = -1;
    TChangedHandler m_onChanged;
};
