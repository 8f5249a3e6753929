#pragma once

#include "uReadReport.h"
#include "uAutoFreeList.h"
#include "uModelBase.h"
#include "uMonitorInfo.h"
#include "uProgramInfo.h"

#include <QString>

#include <memory>

class Tdm;

// One screen: an LED board with its controller card, its parameters and its programs.
class TLedFactory : public DataBase
{
public:
    TLedFactory();
    ~TLedFactory() override;
    TLedFactory(const TLedFactory &) = delete;
    TLedFactory &operator=(const TLedFactory &) = delete;

    const QString &CardFileName() const { return m_cardFileName; }
    void SetCardFileName(const QString &name) { m_cardFileName = name; }
    // ScreenInfo.ID of the database the screen was read from (0 for a new screen).
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    TMonitorInfo &MonitorInfo() { return *m_monitorInfo; }
    const TMonitorInfo &MonitorInfo() const { return *m_monitorInfo; }
    TProgramList &Programs() { return m_programs; }
    const TProgramList &Programs() const { return m_programs; }
    int CurrentProgramIndex() const { return m_currentProgramIndex; }
    void SetCurrentProgramIndex(int index) { m_currentProgramIndex = index; }
    bool Previewing() const { return m_previewing; }

    void SetOnChanged(TChangedHandler handler);
    const TChangedHandler &OnChanged() const { return m_onChanged; }

    // The program at CurrentProgramIndex, the first one when that is outside the list,
    // null without programs.
    TProgramInfo *GetCurrentProgram() const;
    void SetPreviewing(bool value);
    void RefreshCurrentProgram();
    // The table items of every picture region are rendered again (the colour mode changed).
    void RefreshGridItems();
    // Every program at zoom 1 and the screen's size, every region over the whole screen.
    void FitToScreenSize();
    void KeepNewFiles();

    // Card-model limits the editor asks before it adds programs or regions. The forms
    // with a record answer for that record; the others use the screen's card model.
    bool ExceedsMaxPrograms(int count) const { return ExceedsMaxPrograms(count, MonitorInfo().GetCardModelRecord()); }
    bool ExceedsMaxPrograms(int count, const TCardModelInfo &model) const;
    bool ExceedsMaxRegions(const TProgramInfo &program, int count) const
    {
        return ExceedsMaxRegions(program, count, MonitorInfo().GetCardModelRecord());
    }
    static bool ExceedsMaxRegions(const TProgramInfo &program, int count, const TCardModelInfo &model);
    // Limit receives the kind's limit; for a kind without one the answer is false and
    // Limit stays as it was.
    bool ExceedsMaxRegionsOfKind(const TProgramInfo &program, int kind, int count, int &limit) const
    {
        return ExceedsMaxRegionsOfKind(program, kind, count, limit, MonitorInfo().GetCardModelRecord());
    }
    static bool ExceedsMaxRegionsOfKind(const TProgramInfo &program, int kind, int count, int &limit,
                                        const TCardModelInfo &model);
    // True when no program has two overlapping regions (always when the model allows
    // overlap); otherwise false with the message naming the program.
    bool CheckRegionOverlap(QString &message) const
    {
        return CheckRegionOverlap(message, MonitorInfo().GetCardModelRecord());
    }
    bool CheckRegionOverlap(QString &message, const TCardModelInfo &model) const;

    // A new program of this screen, sized to it (not yet in the list).
    std::unique_ptr<TProgramInfo> NewProgram() const;

    void SaveToDb(const Tdm &db, int screenId) const;
    void LoadFromDb(const Tdm &db, int screenId, TReadReport &report);
    // A new screen with the same content, copied through a scratch database; picture
    // items get their own copies of their RTF files. Raises TModelError on failure.
    std::unique_ptr<TLedFactory> Clone() const;

private:
    void ColorModeChanged(int mode);
    void SizeChanged();

    QString m_cardFileName;
    int m_id = 0;
    std::unique_ptr<TMonitorInfo> m_monitorInfo;
    TProgramList m_programs;
    int m_currentProgramIndex = 0;
    TChangedHandler m_onChanged;
    bool m_previewing = false;
};

// The screens of the open project.
class TLedFactoryList : public TAutoFreeList<TLedFactory>
{
public:
    TLedFactoryList();
    TLedFactory &GetItem(int index) const { return *(*this)[index]; }
    void SetOnChanged(TChangedHandler handler);
    const TChangedHandler &OnChanged() const { return m_onChanged; }

private:
    TChangedHandler m_onChanged;
};
