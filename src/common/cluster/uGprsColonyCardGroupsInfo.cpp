/*
 * Cards are owned by the Cards vector, while two hashes hold raw pointers into it for lookup by
 * name and by id. A reload lets the file reader fill the object and then rebuilds both hashes from
 * the vector. Code that changes Cards or a card's key directly must call RebuildIndexes before it
 * looks anything up. Groups are a plain list searched by id, and cards refer to them by number
 * only. Nothing here locks.
 */
#include "cluster/uGprsColonyCardGroupsInfo.h"

#include "cluster/uGprsClusterFiles.h"
#include "cluster/uGprsColonySettingsInfo.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Compares pointers instead of keys, because the key an entry was stored under may no longer match
// the card's present name or id. This walks the whole hash.
void RemoveEntriesOf(QHash<QString, TColonyCardInfo *> &index, const TColonyCardInfo *card)
{
    index.removeIf([card](const auto &entry) { return entry.value() == card; });
}

} // namespace

void TGprsColonyCardGroupsInfo::Reload(const TGprsClusterFiles &files)
{
    files.LoadGroups(*this, GprsColonySettingsInfo::Global());
    RebuildIndexes();
}

void TGprsColonyCardGroupsInfo::Clear()
{
    // The raw pointers go before the cards they point to are freed.
    CardsByName.clear();
    CardsById.clear();
    Cards.clear();
    Groups.clear();
}

void TGprsColonyCardGroupsInfo::RebuildIndexes()
{
    CardsByName.clear();
    CardsById.clear();
    for (const auto &card : Cards)
        Index(card.get());
}

void TGprsColonyCardGroupsInfo::Index(TColonyCardInfo *card)
{
    // Each key is tested on its own, so a card with a known name but a new id is found by id only.
    if (!CardsByName.contains(card->Name))
        CardsByName.insert(card->Name, card);
    if (!CardsById.contains(card->Id))
        CardsById.insert(card->Id, card);
}

std::int32_t TGprsColonyCardGroupsInfo::NextGroupId() const
{
    std::int32_t id = 1;
    // Gives the lowest free number from 1: with groups 1, 2 and 4 it answers 3. It never gives 0,
    // the number of cards without a group.
    while (IndexOfGroup(id) >= 0)
        ++id;
    return id;
}

void TGprsColonyCardGroupsInfo::AddGroup(const QString &name)
{
    Groups.append({NextGroupId(), name});
}

void TGprsColonyCardGroupsInfo::DeleteGroup(std::int32_t id)
{
    for (const auto &card : Cards)
        if (card->GroupId == id)
            card->GroupId = 0;
    const int index = IndexOfGroup(id);
    if (index >= 0)
        Groups.removeAt(index);
}

int TGprsColonyCardGroupsInfo::IndexOfGroup(std::int32_t id) const
{
    for (int i = 0; i < Groups.size(); ++i)
        if (Groups.at(i).Id == id)
            return i;
    return -1;
}

std::int32_t TGprsColonyCardGroupsInfo::GetGroupId(int index) const
{
    if (index < 0)
        return -1;
    if (index >= Groups.size())
        throw std::out_of_range("List index out of bounds");
    return Groups.at(index).Id;
}

TColonyCardInfo *TGprsColonyCardGroupsInfo::AddCard(std::unique_ptr<TColonyCardInfo> card)
{
    // The pointer is taken before the move empties the parameter, which must not be null. Growth
    // of the vector moves only the owning pointers, so indexed addresses stay valid.
    TColonyCardInfo *raw = card.get();
    Cards.push_back(std::move(card));
    Index(raw);
    return raw;
}

void TGprsColonyCardGroupsInfo::DeleteCard(const QString &id)
{
    // The id is read only here, so it may be a reference to the card's own Id.
    TColonyCardInfo *card = CardsById.value(id, nullptr);
    if (card == nullptr)
        return;
    // A renamed card may be indexed under an old name, and its name may index another
    // card: only entries that point to this card go.
    RemoveEntriesOf(CardsByName, card);
    // Both indexes must let go of the card before the erase below frees it.
    RemoveEntriesOf(CardsById, card);
    const auto it = std::find_if(Cards.begin(), Cards.end(),
                                 [card](const auto &c) { return c.get() == card; });
    if (it != Cards.end())
        Cards.erase(it);
}

TColonyCardInfo *TGprsColonyCardGroupsInfo::FindCardByName(const QString &name) const
{
    return CardsByName.value(name, nullptr);
}

TColonyCardInfo *TGprsColonyCardGroupsInfo::FindCardById(const QString &id) const
{
    return CardsById.value(id, nullptr);
}
