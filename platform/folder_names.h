#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tallywise {

// One folder's names as a run would leave them, for RenameForecast on either system. Each
// name is kept by its key, the name as the folder compares it: as it is, or folded where
// the folder finds names without regard to case. The names of a folder that could be listed
// are all it holds; where it could not be listed, a name is looked up on disk the first time
// it is asked for. Either way, what the run did to a name is remembered from then on, and
// can be forgotten again for another run (Rewind).
template <typename Char> class FolderNames {
public:
    using Name = std::basic_string<Char>;
    using NameView = std::basic_string_view<Char>;
    // Makes a name its key, in place.
    using Fold = void (*)(Name& name);

    explicit FolderNames(Fold fold = nullptr) : m_fold(fold) { }

    // A name of the folder's listing; SetListed() once they are all in.
    void Add(NameView name) { Insert(Key(name)).State = kThere; }
    void SetListed() { m_listed = true; }
    bool Listed() const { return m_listed; }

    // From now on names are folded by fold, the ones already in too: for a folder found to
    // compare names without regard to case only once it was listed.
    void FoldWith(Fold fold)
    {
        FolderNames folded(fold);
        folded.m_listed = m_listed;
        // Folded before any run: there is nothing to rewind to but the listing.
        for (const Slot& slot : m_slots) {
            if (slot.Known())
                folded.Insert(folded.Key(TextOf(slot))).State = slot.State;
        }
        *this = std::move(folded);
    }
    bool Folds() const { return m_fold != nullptr; }
    // visit(key) for the key of each name an entry bears.
    template <typename Visit> void ForEachKey(const Visit& visit) const
    {
        for (const Slot& slot : m_slots) {
            if (slot.There())
                visit(TextOf(slot));
        }
    }
    bool SameKey(NameView a, NameView b) const
    {
        const Name first(Key(a));
        return first == Key(b);
    }

    // Whether an entry bears name now. For a folder that was not listed and a name the run
    // has not touched, onDisk(key) answers whether an entry bears it on disk.
    template <typename OnDisk> bool Holds(NameView name, const OnDisk& onDisk) const
    {
        const NameView key = Key(name);
        if (const Slot* known = Find(key))
            return known->There();
        return !m_listed && onDisk(Name(key));
    }
    void Take(NameView name) { Set(Key(name), false); }
    void Give(NameView name) { Set(Key(name), true); }
    // Whether the run took away the entry that bore name, and none bears it since.
    bool Took(NameView name) const
    {
        const Slot* known = Find(Key(name));
        return known && !known->There();
    }

    // A name the run may or may not have changed, where only the rename could tell: what
    // turns on it cannot be told either.
    void Unsettle(NameView name) { m_unsettled.emplace(Key(name)); }
    bool Unsettled(NameView name) const
    {
        return !m_unsettled.empty() && m_unsettled.contains(Name(Key(name)));
    }

    // The names as read, before the run took or gave any: for another run.
    void Rewind()
    {
        for (auto change = m_journal.rbegin(); change != m_journal.rend(); ++change)
            m_slots[SlotOf(TextOf(change->Key), change->Key.Hash)].State = change->Before;
        m_journal.clear();
        m_unsettled.clear();
    }

private:
    // One key of the table: where its text lies in m_text, its hash, and whether an entry
    // bears it now, or none is known (kUnknown: put in by a run that Rewind forgot; it keeps
    // its place for the keys placed past it). The table holds no node and no string of its
    // own for a name, so that a folder of a million names costs two allocations that grow,
    // not a million.
    struct Slot {
        std::size_t Offset = 0;
        std::uint32_t Length = 0;
        std::uint32_t Hash = 0;
        std::uint8_t State = kEmpty;

        bool Used() const { return State != kEmpty; }
        bool Known() const { return State == kGone || State == kThere; }
        bool There() const { return State == kThere; }
    };
    static constexpr std::uint8_t kEmpty = 0;
    static constexpr std::uint8_t kUnknown = 1;
    static constexpr std::uint8_t kGone = 2;
    static constexpr std::uint8_t kThere = 3;

    // A change of the run, for Rewind: the key's slot as it stood before it.
    struct Change {
        Slot Key;
        std::uint8_t Before;
    };

    // The key of name: name itself where names are not folded, else its folded copy in a
    // buffer kept for it, so that a lookup copies nothing new.
    NameView Key(NameView name) const
    {
        if (!m_fold)
            return name;
        m_key.assign(name);
        m_fold(m_key);
        return m_key;
    }
    NameView TextOf(const Slot& slot) const
    {
        return NameView(m_text).substr(slot.Offset, slot.Length);
    }
    static std::uint32_t HashOf(NameView key)
    {
        return static_cast<std::uint32_t>(std::hash<NameView>{}(key));
    }

    // The slot that holds key, or where it would go (an empty one); the table has room.
    std::size_t SlotOf(NameView key, std::uint32_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (!slot.Used() || (slot.Hash == hash && TextOf(slot) == key))
                return at;
        }
    }
    const Slot* Find(NameView key) const
    {
        if (m_slots.empty())
            return nullptr;
        const Slot& slot = m_slots[SlotOf(key, HashOf(key))];
        return slot.Known() ? &slot : nullptr;
    }
    // key bears an entry (there) or not from now on, as the run leaves it.
    void Set(NameView key, bool there)
    {
        Slot& slot = Insert(key);
        m_journal.push_back({slot, slot.State});
        slot.State = there ? kThere : kGone;
    }
    // The slot of key, put in as unknown where it was not there.
    Slot& Insert(NameView key)
    {
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            Grow();
        const std::uint32_t hash = HashOf(key);
        Slot& slot = m_slots[SlotOf(key, hash)];
        if (!slot.Used()) {
            slot = {m_text.size(), static_cast<std::uint32_t>(key.size()), hash, kUnknown};
            m_text.append(key);
            ++m_used;
        }
        return slot;
    }
    // Twice the slots, each key placed again by the hash it keeps.
    void Grow()
    {
        std::vector<Slot> old(m_slots.empty() ? 64 : 2 * m_slots.size());
        old.swap(m_slots);
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (!slot.Used())
                continue;
            std::size_t at = slot.Hash & mask;
            while (m_slots[at].Used())
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    Fold m_fold;
    bool m_listed = false;
    Name m_text;  // every key, end to end
    std::vector<Slot> m_slots;  // a power of two of them, at most three quarters used
    std::size_t m_used = 0;
    std::unordered_set<Name> m_unsettled;
    std::vector<Change> m_journal;  // each change of the run in its order
    mutable Name m_key;
};

}  // namespace tallywise
