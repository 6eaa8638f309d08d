/*
 * Parses the embedded texts into one map per language and looks strings up in them. StringTables
 * builds the set on its first call and keeps it for the rest of the program, so pointers from
 * FindStringTable into it stay valid. LookUpString chains FindStringTable and StringFrom, first
 * for the wanted language and then for Japanese.
 */
#include "strings/StringTables.h"

#include "strings/EmbeddedStringTables.h"
#include "strings/LanguageTable.h"

#include <charconv>

StringTable ParseStringTable(std::string_view data)
{
    StringTable table;
    while (!data.empty()) {
        const auto nl = data.find('\n');
        std::string_view line = data.substr(0, nl);
        // The line is consumed before it is checked, so a skipped line cannot stall the loop; a
        // last line without a newline empties the data.
        data.remove_prefix(nl == std::string_view::npos ? data.size() : nl + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto tab = line.find('\t');
        int id = 0;
        if (line.empty() || line.front() == '#' || tab == std::string_view::npos)
            continue;
        // The number must fill everything before the tab: "12x" is skipped.
        const auto [end, error] = std::from_chars(line.data(), line.data() + tab, id);
        if (error != std::errc() || end != line.data() + tab)
            continue;
        // For a repeated id emplace keeps the first text.
        table.emplace(id, std::string(line.substr(tab + 1)));
    }
    return table;
}

const StringTableSet& StringTables()
{
    static const StringTableSet tables = [] {
        StringTableSet all;
        for (std::size_t i = 0; i < kEmbeddedStringTableCount; ++i) {
            const EmbeddedStringTable& t = kEmbeddedStringTables[i];
            all[t.languageId] =
                ParseStringTable({reinterpret_cast<const char*>(t.data), t.size});
        }
        return all;
    }();
    return tables;
}

const StringTable* FindStringTable(const StringTableSet& tables, std::uint16_t languageId)
{
    auto it = tables.find(languageId);
    if (it == tables.end())
        it = tables.find(languageId & 0x3FF);
    return it == tables.end() ? nullptr : &it->second;
}

std::string StringFrom(const StringTable* table, int id)
{
    if (!table)
        return {};
    const auto it = table->find(id);
    return it == table->end() ? std::string() : it->second;
}

std::string LookUpString(const StringTableSet& tables, std::uint16_t languageId, int id)
{
    std::string text = StringFrom(FindStringTable(tables, languageId), id);
    if (text.empty())
        text = StringFrom(FindStringTable(tables, kJapaneseLanguageId), id);
    return text;
}
