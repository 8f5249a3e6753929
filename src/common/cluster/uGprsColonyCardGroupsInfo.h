#pragma once

#include "cluster/uColonyCardInfo.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TGprsClusterFiles;

struct TColonyCardGroupInfo
{
    std::int32_t Id = 0;
    QString Name;
    bool operator==(const TColonyCardGroupInfo &) const = default;
};

// The GPRS cluster's cards, indexed by name and by id (the first card of a key wins), and
// its card groups, as kept in gprsgroups.xml. Used by the GPRS cluster dialog on the
// interface thread.
class TGprsColonyCardGroupsInfo
{
public:
    std::vector<std::unique_ptr<TColonyCardInfo>> Cards;
    QHash<QString, TColonyCardInfo *> CardsByName;
    QHash<QString, TColonyCardInfo *> CardsById;
    QList<TColonyCardGroupInfo> Groups;

    TGprsColonyCardGroupsInfo() = default;
    TGprsColonyCardGroupsInfo(const TGprsColonyCardGroupsInfo &) = delete;
    TGprsColonyCardGroupsInfo &operator=(const TGprsColonyCardGroupsInfo &) = delete;

    // Reads the cluster's gprsgroups.xml again (cards get the current GPRS cluster
    // settings) and rebuilds both indexes.
    void Reload(const TGprsClusterFiles &files);
    // The same with the files of the installation's configuration folder. Defined with the
    // configuration, which knows that folder; callers that hold the configuration pass
    // its ClusterFiles() instead.
    void Reload();
    void Clear();
    void RebuildIndexes();

    std::int32_t NextGroupId() const;
    void AddGroup(const QString &name);
    // Cards of the group move to group 0, then the group goes.
    void DeleteGroup(std::int32_t id);
    int IndexOfGroup(std::int32_t id) const;
    int GetGroupIndex(std::int32_t id) const { return IndexOfGroup(id); }
    // -1 for a negative index; raises std::out_of_range past the end.
    std::int32_t GetGroupId(int index) const;

    // Takes the card; it enters each index only when that key is new.
    TColonyCardInfo *AddCard(std::unique_ptr<TColonyCardInfo> card);
    // Frees the card of that id; only index entries that point to it are removed.
    void DeleteCard(const QString &id);
    TColonyCardInfo *FindCardByName(const QString &name) const;
    TColonyCardInfo *FindCardById(const QString &id) const;

private:
    void Index(TColonyCardInfo *card);
};
