#pragma once

#include "uReadReport.h"
#include "regions/uRegionInfo.h"
#include "regions/uRtfInfo.h"

#include <QList>

// Region kind 0: a running text written as RTF, laid out as one line and cut into
// region-wide pages. The pages and preview frames are drawn by the RTF renderer, which
// plugs in through the content painter; the model keeps the document and its settings.
class TTextRegionInfo : public TRegionInfo
{
public:
    TTextRegionInfo(int height, int width, const TRegionBaseInfo *baseInfo = nullptr);

    const QString &Rtf() const { return m_rtf; }
    const QString &PlainText() const { return m_plainText; }
    TRtfInfo &RtfInfo() { return m_rtfInfo; }
    const TRtfInfo &RtfInfo() const { return m_rtfInfo; }
    bool ContinuousLeft() const { return m_continuousLeft; }

    void SetRtf(const QString &rtf);
    // The editor's rich edit hands its document and plain text.
    void SetRtfFromEditor(const QString &rtf, const QString &plainText);
    void SetContinuousLeft(bool value);
    // The text, laid out at the inner size, shows nothing (blanks at most); the editor
    // marks such regions empty before a send so the card files leave them out.
    bool IsTextEmpty();

    void SetCurrentPage(int page) override;
    void SaveToDb(const Tdm &db, int regionParamsId) const override;
    void LoadFromDb(const Tdm &db, int regionParamsId, TReadReport &report) override;
    std::unique_ptr<TRegionInfo> CreateSibling() const override;

private:
    QString m_rtf;
    QString m_plainText;
    TRtfInfo m_rtfInfo;
    bool m_continuousLeft = true;
};
