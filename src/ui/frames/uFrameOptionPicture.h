#pragma once

#include "uFrameOptionBase.h"

// Option frame "frmOptionPicture" of the property panel (454 x 257); its controls are added with the
// option frames of its region kind.
class TFrameOptionPicture : public TFrameOptionBase
{
    Q_OBJECT
public:
    explicit TFrameOptionPicture(QWidget *parent)
        : TFrameOptionBase(parent, QStringLiteral("frmOptionPicture"), QSize(454, 257))
    {
    }

    // Opens the current item of the region (a double click on the region does this).
    virtual void ListBoxFilesDblClick() {}
    // Starts a new RTF item (a picture region that was just added opens it at once).
    virtual void NewRtfItem() {}
    // Adds a picture of the library by its "caption_category_index" name.
    virtual void AddLibraryPicture(const QString &) {}
};
