/*
 * Gives each test a project document that works in a temporary home folder and reports what it
 * does as text. SetUp builds the language, card models and configuration first, then the document
 * that receives raw pointers to them, a scripted screen editor and the signal log. Build turns
 * nested region kinds into screens and ShapeOf turns screens back into kinds, so a test compares a
 * whole project in one expectation. Use fills the document in memory, while WriteProject makes a
 * file for it to open.
 */
#pragma once

// A project document in a home folder of its own, with the shipped card models, the
// shipped languages (Simplified Chinese unless a test switches), a configuration, a
// recorded screen editor and a log of every signal the document sends.
#include "TestLanguage.h"
#include "config/uAppPaths.h"
#include "config/uCardModelInfo.h"
#include "config/uSystemConfigHandler.h"
#include "document/uProjectDocument.h"
#include "language/uMessageBoxes.h"
#include "regions/uRegionFactory.h"
#include "uDm.h"
#include "uProjectHandler.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace document_fixture {

// Shape[s][p] lists the region kinds of program p of screen s.
using TShape = std::vector<std::vector<std::vector<int>>>;

// Screens 显示屏1, 显示屏2, ... of 256 x 64 on Model, programs 节目1, 节目2, ..., and
// regions 区域<kind>-<n> of 32 x 32, as a project the user made.
inline void Build(TLedFactoryList &screens, const TShape &shape, const QString &model)
{
    for (std::size_t s = 0; s < shape.size(); ++s) {
        auto screen = std::make_unique<TLedFactory>();
        screen->SetId(static_cast<int>(s));
        TMonitorInfo &info = screen->MonitorInfo();
        info.SetName(QStringLiteral("显示屏%1").arg(s + 1));
        info.SetWidth(256);
        info.SetHeight(64);
        info.ControlCardInfo().SetModel(model);
        info.ControlCardInfo().SetColorCount(1);
        // Taken before the move below empties the pointer. The screen itself stays at its address
        // when its owner changes, so the reference remains good for adding programs.
        TLedFactory &added = *screen;
        screens.Add(std::move(screen));
        for (std::size_t p = 0; p < shape[s].size(); ++p) {
            std::unique_ptr<TProgramInfo> program = added.NewProgram();
            program->SetName(QStringLiteral("节目%1").arg(p + 1));
            TProgramInfo &prog = *program;
            added.Programs().Add(std::move(program));
            // One counter for each kind, fresh for every program, so kinds must lie in 0 to 6. The
            // kinds {0, 1, 0} are named 区域0-1, 区域1-1 and 区域0-2.
            int counts[7] = {};
            for (int kind : shape[s][p]) {
                std::unique_ptr<TRegionInfo> region = TRegionFactory::Create(kind, 64, 256);
                region->BaseInfo().AssignName(QStringLiteral("区域%1-%2").arg(kind).arg(++counts[kind]));
                region->BaseInfo().SetWidth(32);
                region->BaseInfo().SetHeight(32);
                prog.Regions().Add(std::move(region));
            }
        }
    }
}

// The region kinds of every program, as Build takes them.
inline TShape ShapeOf(const TLedFactoryList &screens)
{
    // An entry is appended before its children are read, so a screen without programs or a program
    // without regions still appears, as an empty entry.
    TShape shape;
    for (const auto &screen : screens.Items()) {
        shape.emplace_back();
        for (const auto &program : screen->Programs().Items()) {
            shape.back().emplace_back();
            for (const auto &region : program->Regions().Items())
                shape.back().back().push_back(region->KindNumber());
        }
    }
    return shape;
}

inline QString NameOf(const TProjectItem &item)
{
    // The level is the depth of the item: screen, program, region. Anything else, such as an empty
    // item, is logged as a dash.
    switch (item.Level()) {
    case 1:
        return item.Screen->MonitorInfo().Name();
    case 2:
        return item.Program->Name();
    case 3:
        return item.Region->Name();
    default:
        return QStringLiteral("-");
    }
}

// One line per signal: its name and what it names.
inline void Record(TProjectDocument &doc, QStringList &log)
{
    using D = TProjectDocument;
    const auto screenName = [](TLedFactory *s) { return s->MonitorInfo().Name(); };
    const auto at = [](int index) { return QString::number(index); };
    // The document is also the context of each connection, so they end with it. The log is held by
    // reference and must live as long as the document can send signals. Property changes and
    // region activations are not connected here; the property tests listen to those themselves.
    QObject::connect(&doc, &D::modifiedChanged, &doc,
                     [&log](bool modified) { log << (modified ? u"modified"_qs : u"unmodified"_qs); });
    QObject::connect(&doc, &D::fileNameChanged, &doc, [&log](const QString &) { log << u"fileNameChanged"_qs; });
    // The screen may be null, when no screen is current any more; that is logged as
    // "currentScreenChanged -".
    QObject::connect(&doc, &D::currentScreenChanged, &doc, [&log](TLedFactory *s) {
        log << u"currentScreenChanged "_qs + (s ? s->MonitorInfo().Name() : u"-"_qs);
    });
    QObject::connect(&doc, &D::aboutToReplace, &doc, [&log]() { log << u"aboutToReplace"_qs; });
    QObject::connect(&doc, &D::replaced, &doc, [&log]() { log << u"replaced"_qs; });
    QObject::connect(&doc, &D::screenAdded, &doc,
                     [=, &log](TLedFactory *s, int i) { log << u"screenAdded "_qs + screenName(s) + u" "_qs + at(i); });
    // Names are read here while the object still exists. The matching removed signal carries no
    // pointer to the removed object, so its line can show only the index.
    QObject::connect(&doc, &D::screenAboutToBeRemoved, &doc, [=, &log](TLedFactory *s, int i) {
        log << u"screenAboutToBeRemoved "_qs + screenName(s) + u" "_qs + at(i);
    });
    QObject::connect(&doc, &D::screenRemoved, &doc, [=, &log](int i) { log << u"screenRemoved "_qs + at(i); });
    QObject::connect(&doc, &D::screenRenamed, &doc,
                     [=, &log](TLedFactory *s) { log << u"screenRenamed "_qs + screenName(s); });
    // A line reads like "programAdded 显示屏1/节目2 1": the screen, the program and the index sent with
    // the signal. Tests compare whole lines, so a change of this format breaks them.
    QObject::connect(&doc, &D::programAdded, &doc, [=, &log](TLedFactory *s, TProgramInfo *p, int i) {
        log << u"programAdded "_qs + screenName(s) + u"/"_qs + p->Name() + u" "_qs + at(i);
    });
    QObject::connect(&doc, &D::programAboutToBeRemoved, &doc, [=, &log](TLedFactory *s, TProgramInfo *p, int i) {
        log << u"programAboutToBeRemoved "_qs + screenName(s) + u"/"_qs + p->Name() + u" "_qs + at(i);
    });
    QObject::connect(&doc, &D::programRemoved, &doc,
                     [=, &log](TLedFactory *s, int i) { log << u"programRemoved "_qs + screenName(s) + u" "_qs + at(i); });
    QObject::connect(&doc, &D::programAboutToBeMoved, &doc, [=, &log](TLedFactory *s, int from, int to) {
        log << u"programAboutToBeMoved "_qs + screenName(s) + u" "_qs + at(from) + u" "_qs + at(to);
    });
    QObject::connect(&doc, &D::programMoved, &doc, [=, &log](TLedFactory *s, int from, int to) {
        log << u"programMoved "_qs + screenName(s) + u" "_qs + at(from) + u" "_qs + at(to);
    });
    QObject::connect(&doc, &D::programRenamed, &doc,
                     [&log](TLedFactory *, TProgramInfo *p) { log << u"programRenamed "_qs + p->Name(); });
    QObject::connect(&doc, &D::regionAdded, &doc, [=, &log](TLedFactory *s, TProgramInfo *p, TRegionInfo *r, int i) {
        log << u"regionAdded "_qs + screenName(s) + u"/"_qs + p->Name() + u"/"_qs + r->Name() + u" "_qs + at(i);
    });
    // From here on the region lines leave out the screen, so programs of the same name on two
    // screens log alike.
    QObject::connect(&doc, &D::regionAboutToBeRemoved, &doc,
                     [=, &log](TLedFactory *, TProgramInfo *p, TRegionInfo *r, int i) {
                         log << u"regionAboutToBeRemoved "_qs + p->Name() + u"/"_qs + r->Name() + u" "_qs + at(i);
                     });
    QObject::connect(&doc, &D::regionRemoved, &doc,
                     [=, &log](TLedFactory *, TProgramInfo *p, int i) { log << u"regionRemoved "_qs + p->Name() + u" "_qs + at(i); });
    QObject::connect(&doc, &D::regionMoved, &doc, [=, &log](TLedFactory *, TProgramInfo *p, int from, int to) {
        log << u"regionMoved "_qs + p->Name() + u" "_qs + at(from) + u" "_qs + at(to);
    });
    QObject::connect(&doc, &D::regionRenamed, &doc,
                     [&log](TLedFactory *, TProgramInfo *, TRegionInfo *r) { log << u"regionRenamed "_qs + r->Name(); });
    QObject::connect(&doc, &D::selectRequested, &doc,
                     [&log](const TProjectItem &item) { log << u"selectRequested "_qs + NameOf(item); });
}

} // namespace document_fixture

class ProjectDocumentTest : public ::testing::Test
{
protected:
    // One call of the screen editor.
    struct TEditorCall
    {
        QString Caption;
        bool Cancellable;
    };

    void SetUp() override
    {
        m_oldHome = qgetenv("PAVIX_HOME");
        // The home must be switched before anything that looks up its folders is built.
        // AppPaths::Reset follows each change of the variable, here and in TearDown.
        qputenv("PAVIX_HOME", m_home.path().toUtf8());
        AppPaths::Reset();
        TLanguageSettings settings = ShippedLanguageSettings(m_home.filePath(QStringLiteral("Languages")));
        // The locale and the language chosen below are fixed, so the Chinese texts that tests
        // compare literally do not depend on the machine.
        settings.systemLocale = QStringLiteral("zh_CN");
        m_language = std::make_unique<TLanguageHandler>(settings);
        m_language->SelectLanguage(1);
        m_models = std::make_unique<TCardModelInfoHandler>();
        // A fatal failure leaves SetUp at once, with the configuration and document still null.
        // GoogleTest then skips the test body but still runs TearDown, whose resets accept null.
        ASSERT_FALSE(m_models->ModelNames().isEmpty()) << m_models->LoadError().toStdString();
        m_config = std::make_unique<TSystemConfigHandler>();
        m_config->Initialize();
        m_doc = std::make_unique<TProjectDocument>(TProjectServices{m_language.get(), m_config.get(), m_models.get()});
        m_doc->SetDatabase(&m_db);
        // Logs the call, starts from advanced = false, lets m_editorEdit change both values and
        // answers with m_editorAccepts. These members are read at the time of the call, so a test
        // can still set them after SetUp.
        m_doc->SetNewScreenEditor([this](const QString &caption, bool cancellable, TMonitorInfo &params, bool &advanced) {
            m_editorCalls.push_back({caption, cancellable});
            advanced = false;
            if (m_editorEdit)
                m_editorEdit(params, advanced);
            return m_editorAccepts;
        });
        // Connected last, so the calls above leave nothing in the log.
        document_fixture::Record(*m_doc, m_log);
    }

    void TearDown() override
    {
        // The document goes first because it was given raw pointers to the objects below. Its
        // signal handlers also write to m_log, which is declared after m_doc and so would be
        // destroyed before it.
        m_doc.reset();
        m_config.reset();
        qputenv("PAVIX_HOME", m_oldHome);
        AppPaths::Reset();
    }

public:
    TProjectDocument &Doc() { return *m_doc; }

    // The document holds Shape on Model, unmodified, with nothing logged yet.
    void Use(const document_fixture::TShape &shape, const QString &model = QStringLiteral("Dravin"))
    {
        // The screens are appended to those the document already holds, so a test calls this on an
        // empty one to get exactly this shape.
        document_fixture::Build(m_doc->Screens(), shape, model);
        // The flag is reset before the log is cleared, because the reset can itself send a signal
        // that would be logged.
        m_doc->SetModified(false);
        m_log.clear();
    }

    // The item of screen s, its program p and that program's region r (-1: not that deep).
    TProjectItem Item(int s, int p = -1, int r = -1) const
    {
        if (s < 0)
            return {};
        TLedFactory *screen = m_doc->Screens()[s];
        TProgramInfo *program = p >= 0 ? screen->Programs()[p] : nullptr;
        // The region is looked up through the program, so r >= 0 needs p >= 0 as well. Item(0, 1)
        // is the second program of the first screen, with a null region.
        TRegionInfo *region = r >= 0 ? program->Regions()[r] : nullptr;
        return TProjectItem::Of(screen, program, region);
    }
    // The same from {s, p, r}, as long as it is deep; {} for no item.
    TProjectItem Item(const std::vector<int> &at) const
    {
        // {0, 2} becomes Item(0, 2, -1); entries after the third are ignored.
        return at.empty() ? TProjectItem() : Item(at[0], at.size() > 1 ? at[1] : -1, at.size() > 2 ? at[2] : -1);
    }

protected:
    QString ProjectFile(const QString &name) const { return AppPaths::ProjectFolder() + QLatin1Char('/') + name; }

    // A project file of Shape written by another document's way in: the project handler.
    void WriteProject(const QString &path, const document_fixture::TShape &shape)
    {
        // The list and the database object are local, so the file is made without changing the
        // fixture's document or its log.
        TLedFactoryList screens;
        document_fixture::Build(screens, shape, QStringLiteral("Dravin"));
        Tdm db;
        TProjectHandler::Instance().Save(db, screens, path);
    }

    // Deletes the folder when destroyed. Being declared first, it goes after all the members
    // below.
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    std::unique_ptr<TLanguageHandler> m_language;
    std::unique_ptr<TCardModelInfoHandler> m_models;
    std::unique_ptr<TSystemConfigHandler> m_config;
    Tdm m_db;
    std::unique_ptr<TProjectDocument> m_doc;
    std::vector<TEditorCall> m_editorCalls;
    // The editor's answer; false plays a user who cancels.
    bool m_editorAccepts = true;
    // What the user types into the screen editor, when anything.
    std::function<void(TMonitorInfo &params, bool &advanced)> m_editorEdit;
    QStringList m_log;
};
