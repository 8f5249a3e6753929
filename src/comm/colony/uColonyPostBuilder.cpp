/*
 * Prepares one terminal's upload in two steps. Take changes the clone's connection settings and
 * gathers what is needed into a source; Build turns that source into a record, or reports why
 * there is none.
 */
#include "uColonyPostBuilder.h"

#include "cluster/uColonyCardInfo.h"
#include "files/uBinaryFilesManager.h"
#include "uLedFactory.h"
#include "uLogHandler.h"
#include "uMonitorInfo.h"
#include "uProtocolError.h"
#include "content/uRCFBinaryFile.h"

TColonyPostSource TColonyPostBuilder::Take(TLedFactory &clone, const TColonyCardInfo &terminal,
                                           const QStringList &targets, const TSystemConfigHandler &config)
{
    TMonitorInfo &monitor = clone.MonitorInfo();
    TCommunicationParameter &communication = monitor.CommunicationParameter();
    communication.SetProtocolType(TProtocolType::Gprs);
    communication.SetDelay(kClusterDelaySeconds);
    // GprsParameter must not be null here. The modem id is set after the assignment so that the
    // terminal's own id is the one that stays.
    communication.GprsParameter().Assign(*terminal.GprsParameter);
    communication.GprsParameter().SetModemId(terminal.Id);
    monitor.SetDeviceId(terminal.Id);

    TColonyPostSource source;
    source.DeviceId = terminal.Id;
    source.Targets = targets;
    // Both snapshots are taken after the clone has been pointed at the terminal; taken earlier,
    // the screen would carry the project's own connection.
    source.Screen = TScreenSnapshot::Take(monitor);
    source.Files = TScreenFilesSource::Take(clone, config);
    source.Files.ClusterCard = true;
    // The terminal's card decides the word form of the matrices and the pixel-word order,
    // whatever model the project's screen records.
    const TCardModelInfoHandler *models = TCardModelInfoHandler::Global();
    if (!terminal.Model.isEmpty()) {
        // The catalogue's name for the model is preferred; an unknown model keeps the name the
        // terminal reported, and an empty one leaves the project's model in place.
        const QString known = models ? models->KnownName(terminal.Model) : QString();
        source.Files.Content.Context.Screen.CardModel = known.isEmpty() ? terminal.Model : known;
    }
    if (models)
        models->FindModel(source.Files.Content.Context.Screen.CardModel, 1, 0, source.Model);
    source.Capacity = terminal.Capcity;
    return source;
}

TColonyPostBuilder::TBuilt TColonyPostBuilder::Build(const TColonyPostSource &source)
{
    TBuilt built;
    try {
        const TCardFileOptions options = BinaryFilesManager::ForUpload(source.Model);
        TCardScreen content = source.Files.Content;
        RCFBinaryFile container(content, options);
        // Checked before the screen-parameter file is built, so content that is too large costs no
        // further work and returns neither record nor error text.
        if (container.GetContentSize() > source.Capacity) {
            built.Outcome = TOutcome::OutOfCapacity;
            return built;
        }
        auto record = std::make_unique<TColonyPostBinaryFilesInfo>();
        record->Targets = source.Targets;
        record->DeviceId = source.DeviceId;
        record->Screen = source.Screen;
        record->ScfData = source.Files.BuildScf(options);
        for (const RCFBinaryFile::Member &member : container.Members())
            record->Members.push_back({member.Name, member.Bytes});
        // The record is handed over only when complete. An exception before this point leaves
        // Record empty and Outcome at its initial Failed, with the reason in Error.
        built.Record = std::move(record);
        built.Outcome = TOutcome::Built;
    } catch (const std::exception &error) {
        built.Error = ExceptionText(error);
        TLogHandler::Log(built.Error);
    }
    return built;
}
