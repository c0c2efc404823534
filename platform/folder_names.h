#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tallywise {

// One folder's names as a run would leave them, for RenameForecast on either system. Each
// name is kept by its key, the name as the folder compares it: as it is, or folded where
// the folder finds names without regard to case. The names of a folder that could be listed
// are all it holds; where it could not be listed, a name is looked up on disk the first time
// it is asked for. Either way, what the run did to a name is remembered from then on.
template <typename Char> class FolderNames {
public:
    using Name = std::basic_string<Char>;
    using NameView = std::basic_string_view<Char>;
    // Makes a name its key, in place.
    using Fold = void (*)(Name& name);

    explicit FolderNames(Fold fold = nullptr) : m_fold(fold) { }

    // A name of the folder's listing; SetListed() once they are all in.
    void Add(NameView name) { m_names.emplace(Key(name), true); }
    void SetListed() { m_listed = true; }
    bool Listed() const { return m_listed; }

    // From now on names are folded by fold, the ones already in too: for a folder found to
    // compare names without regard to case only once it was listed.
    void FoldWith(Fold fold)
    {
        m_fold = fold;
        std::unordered_map<Name, bool> folded;
        for (const auto& [name, there] : m_names)
            folded.emplace(Key(name), there);
        m_names = std::move(folded);
    }
    bool Folds() const { return m_fold != nullptr; }
    // visit(key) for the key of each name an entry bears.
    template <typename Visit> void ForEachKey(const Visit& visit) const
    {
        for (const auto& [key, there] : m_names) {
            if (there)
                visit(key);
        }
    }
    bool SameKey(NameView a, NameView b) const
    {
        const Name first = Key(a);
        return first == Key(b);
    }

    // Whether an entry bears name now. For a folder that was not listed and a name the run
    // has not touched, onDisk(key) answers whether an entry bears it on disk.
    template <typename OnDisk> bool Holds(NameView name, const OnDisk& onDisk) const
    {
        const Name& key = Key(name);
        const auto known = m_names.find(key);
        if (known != m_names.end())
            return known->second;
        return !m_listed && onDisk(key);
    }
    void Take(NameView name) { Set(name, false); }
    void Give(NameView name) { Set(name, true); }
    // Whether the run took away the entry that bore name, and none bears it since.
    bool Took(NameView name) const
    {
        const auto known = m_names.find(Key(name));
        return known != m_names.end() && !known->second;
    }

    // A name the run may or may not have changed, where only the rename could tell: what
    // turns on it cannot be told either.
    void Unsettle(NameView name) { m_unsettled.insert(Key(name)); }
    bool Unsettled(NameView name) const
    {
        return !m_unsettled.empty() && m_unsettled.contains(Key(name));
    }

    // The names as read again, before the run took or gave any: for another run.
    void Rewind()
    {
        for (auto change = m_journal.rbegin(); change != m_journal.rend(); ++change) {
            if (change->second)
                m_names.insert_or_assign(change->first, *change->second);
            else
                m_names.erase(change->first);
        }
        m_journal.clear();
        m_unsettled.clear();
    }

private:
    // The run's change of a name, journaled for Rewind.
    void Set(NameView name, bool there)
    {
        const Name& key = Key(name);
        const auto known = m_names.find(key);
        m_journal.emplace_back(
            key, known == m_names.end() ? std::nullopt : std::optional<bool>(known->second));
        m_names.insert_or_assign(key, there);
    }

    // In a buffer kept for it, so that a lookup copies nothing new.
    const Name& Key(NameView name) const
    {
        m_key.assign(name);
        if (m_fold)
            m_fold(m_key);
        return m_key;
    }

    Fold m_fold;
    bool m_listed = false;
    std::unordered_map<Name, bool> m_names;  // key: whether a name bears it now
    std::unordered_set<Name> m_unsettled;
    // Each change of the run in its order: the key and what it was before, if anything.
    std::vector<std::pair<Name, std::optional<bool>>> m_journal;
    mutable Name m_key;
};

}  // namespace tallywise
