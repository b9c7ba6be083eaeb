#include "localize_tool.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "chat_gpt_api.h"
#include "localization/prefix.h"
#include "localization/utils.h"
#include "platform/system/files.h"
#include "platform/system/log.h"
#include "platform/web/credential_store.h"

namespace skarveld {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTool = "skarveld-localize";
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadCommandLine = 2;

constexpr const char* kDefaultSystemPrompt =
    "You translate the interface texts of a city driving game. Answer with the translation alone: no quotes, "
    "no notes, no explanation.";

template <class... Args>
int Fail(fmt::format_string<Args...> format, Args&&... args) {
    std::fprintf(stderr, "%s: %s\n", kTool, fmt::format(format, std::forward<Args>(args)...).c_str());
    return kFailed;
}

fs::path DefaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') return fs::path(xdg) / kTool;
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return fs::path(home) / ".local" / "share" / kTool;
    return fs::current_path() / kTool;
}

/// The tool's stored data, read where a command needs it; a file that cannot be decoded stops the
/// command with its name rather than being overwritten.
struct Store {
    fs::path folder;

    std::vector<LocalizeData> Table() const {
        return Utils::LoadDataEditor<std::vector<LocalizeData>>(Prefix::Localize(folder));
    }
    std::vector<LanguageType> Languages() const {
        return Utils::LoadDataEditor<std::vector<LanguageType>>(Prefix::SupportedLanguage(folder));
    }
    SupportedLanguage Default() const {
        return Utils::LoadDataEditor<SupportedLanguage>(Prefix::DefaultLanguage(folder));
    }
    PanelOptions Options() const { return Utils::LoadDataEditor<PanelOptions>(Prefix::PanelOptions(folder)); }

    template <class T>
    bool Save(const T& data, const fs::path& path) const {
        std::string error;
        if (!Files::EnsureWritableFolder(path.parent_path(), &error) || !Utils::SaveDataEditor(data, path, &error)) {
            Fail("cannot write {}: {}", path.string(), error);
            return false;
        }
        return true;
    }
};

std::vector<SupportedLanguage> Offered(const std::vector<LanguageType>& types) {
    std::vector<SupportedLanguage> offered;
    for (const LanguageType& type : types) {
        if (type.selected) offered.push_back(type.supportedLanguage);
    }
    return offered;
}

std::string NamesOf(const std::vector<SupportedLanguage>& languages) {
    std::string names;
    for (SupportedLanguage language : languages) names += (names.empty() ? "" : ", ") + LanguageName(language);
    return names.empty() ? "none" : names;
}

/// The language of a name given on the command line, or the reason with the nearest name.
std::optional<SupportedLanguage> ParseLanguageArgument(const std::string& name, std::string& reason) {
    if (std::optional<SupportedLanguage> exact = LanguageNamedIgnoringCase(name)) return exact;
    SupportedLanguage nearest = SupportedLanguage::English;
    Utils::TryParse(name, nearest);
    reason = fmt::format("\"{}\" is not a supported language; did you mean {}?", name, LanguageName(nearest));
    return std::nullopt;
}

/// The languages of a CSV header, in column order; unknown names are skipped.
std::vector<SupportedLanguage> HeaderLanguages(std::string_view text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.remove_prefix(3);
    std::string_view header = text.substr(0, text.find('\n'));
    if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
    std::vector<SupportedLanguage> languages;
    std::size_t start = header.find(';');
    while (start != std::string_view::npos) {
        const std::size_t end = header.find(';', start + 1);
        const std::string_view cell = header.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        if (std::optional<SupportedLanguage> language = LanguageNamedIgnoringCase(cell)) languages.push_back(*language);
        start = end;
    }
    return languages;
}

std::string ServiceAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    const std::string_view path = ChatGptApi::EndpointPath;
    if (address.size() < path.size() || address.compare(address.size() - path.size(), path.size(), path) != 0)
        address += path;
    return address;
}

// ---- the commands ----

int Import(const Store& store, const std::string& file, bool offerColumns) {
    CsvError error;
    std::optional<std::vector<LocalizeData>> table = Utils::LoadCsv(file, &error);
    if (!table) {
        if (error.line > 0)
            return Fail("{} line {}: {}; the stored table is unchanged", file, error.line, error.message);
        return Fail("{}: {}; the stored table is unchanged", file, error.message);
    }
    if (offerColumns) {
        std::vector<LanguageType> types;
        for (SupportedLanguage language : HeaderLanguages(*Files::ReadAll(file))) types.push_back({language, true});
        if (!store.Save(types, Prefix::SupportedLanguage(store.folder))) return kFailed;
        std::printf("Offered languages: %s\n", NamesOf(Offered(types)).c_str());
    }
    if (!store.Save(*table, Prefix::Localize(store.folder))) return kFailed;
    std::printf("Imported %zu words from %s\n", table->size(), file.c_str());
    return kDone;
}

int Export(const Store& store, const std::string& file) {
    std::string error;
    const std::vector<LocalizeData> table = store.Table();
    if (!Utils::SaveCsv(table, file, &error)) return Fail("cannot write {}: {}", file, error);
    std::printf("Exported %zu words to %s\n", table.size(), file.c_str());
    return kDone;
}

int Languages(const Store& store, const std::vector<std::string>& offer, const std::string& defaultName) {
    if (!offer.empty()) {
        std::vector<LanguageType> types;
        for (const std::string& name : offer) {
            std::string reason;
            std::optional<SupportedLanguage> language = ParseLanguageArgument(name, reason);
            if (!language) return Fail("{}", reason);
            types.push_back({*language, true});
        }
        // Every entry gets a word for each offered language and loses the others.
        std::vector<LocalizeData> table = store.Table();
        for (LocalizeData& entry : table) entry.Execute(types);
        if (!store.Save(types, Prefix::SupportedLanguage(store.folder)) ||
            !store.Save(table, Prefix::Localize(store.folder)))
            return kFailed;
    }
    if (!defaultName.empty()) {
        std::string reason;
        std::optional<SupportedLanguage> language = ParseLanguageArgument(defaultName, reason);
        if (!language) return Fail("{}", reason);
        if (!store.Save(*language, Prefix::DefaultLanguage(store.folder))) return kFailed;
    }
    std::printf("Offered languages: %s\nDefault language: %s\n", NamesOf(Offered(store.Languages())).c_str(),
                LanguageName(store.Default()).c_str());
    return kDone;
}

int StoreKey(bool check) {
    if (check) {
        std::string error;
        const bool found =
            CredentialStore::Lookup(ChatGptApi::CredentialService, ChatGptApi::CredentialAccount, &error).has_value();
        if (!error.empty()) return Fail("no credential store is reachable: {}", error);
        std::printf(found ? "An access key is stored.\n" : "No access key is stored.\n");
        return found ? kDone : kFailed;
    }
    std::string key;
    std::getline(std::cin, key);
    while (!key.empty() && (key.back() == '\r' || key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (key.empty()) return Fail("no access key on standard input; type it, or pipe it in, followed by a line end");
    std::string error;
    if (!CredentialStore::Store(ChatGptApi::CredentialService, ChatGptApi::CredentialAccount, key, &error))
        return Fail("the access key cannot be stored: no credential store is reachable ({})", error);
    std::printf("The access key is stored in the credential store.\n");
    return kDone;
}

struct OptionEdits {
    std::optional<std::string> service;
    std::optional<float> temperature;
    std::optional<int> maxTokens;
    std::optional<std::string> prompt;
};

int EditOptions(const Store& store, const OptionEdits& edits) {
    PanelOptions options = store.Options();
    if (edits.service) options.serviceUrl = *edits.service;
    if (edits.temperature) options.temperature = *edits.temperature;
    if (edits.maxTokens) options.maxToken = *edits.maxTokens;
    if (edits.prompt) options.prompt = *edits.prompt;
    if (!options.apiKey.empty()) {
        // A key from an older options file moves into the credential store; it stays in the file
        // only while no store takes it, so that it is never lost.
        if (CredentialStore::Store(ChatGptApi::CredentialService, ChatGptApi::CredentialAccount, options.apiKey)) {
            options.apiKey.clear();
            std::printf("The access key of the options file moved into the credential store.\n");
        }
    }
    if (edits.service || edits.temperature || edits.maxTokens || edits.prompt || options.apiKey.empty()) {
        if (!store.Save(options, Prefix::PanelOptions(store.folder))) return kFailed;
    }
    std::printf("Service: %s\nTemperature: %s\nLongest answer: %d tokens\nPrompt: %s\n",
                options.serviceUrl.empty() ? "(not set)" : options.serviceUrl.c_str(),
                fmt::format("{}", options.temperature).c_str(), options.maxToken,
                options.prompt.empty() ? "(the tool's own)" : options.prompt.c_str());
    return kDone;
}

/// One word to ask for: the entry, the word within it, and the English it comes from.
struct Missing {
    std::size_t entry;
    std::size_t word;
    std::string source;
};

/// Every word of the table, fitted to the offered languages, that has no text yet, other than English.
std::vector<Missing> FindMissing(std::vector<LocalizeData>& table, const std::vector<LanguageType>& types) {
    std::vector<Missing> missing;
    for (std::size_t e = 0; e < table.size(); ++e) {
        LocalizeData& entry = table[e];
        entry.Execute(types);
        std::string source = entry.WordId();
        for (const Word& word : entry.wordContainer) {
            if (word.supportedLanguage == SupportedLanguage::English && word.translatedWord &&
                !word.translatedWord->empty())
                source = *word.translatedWord;
        }
        for (std::size_t w = 0; w < entry.wordContainer.size(); ++w) {
            const Word& word = entry.wordContainer[w];
            const bool empty = !word.translatedWord || word.translatedWord->empty();
            if (empty && word.supportedLanguage != SupportedLanguage::English) missing.push_back({e, w, source});
        }
    }
    return missing;
}

/// The request for one missing word, in the entry's own conversation, opened by the prompt.
GptSubmitData TranslationRequest(LocalizeData& entry, const Word& word, const std::string& source,
                                 const PanelOptions& options) {
    if (entry.chat.CurrentChat().empty())
        entry.chat.SystemMessage(options.prompt.empty() ? kDefaultSystemPrompt : options.prompt);
    GptSubmitData request;
    request.WordId = entry.WordId();
    request.Text = fmt::format(
        "Translate the next message from English into {}. Keep its meaning, tone and about its length, keep "
        "capital letters where the English has them, and keep placeholders such as {{0}} as they are.",
        LanguageName(word.supportedLanguage));
    request.Temperature = options.temperature;
    request.MaxToken = options.maxToken;
    request.SupportedLanguage = word.supportedLanguage;
    request.Sentence = source;
    request.Chat = &entry.chat;
    return request;
}

int Translate(const Store& store, const std::string& serviceOverride, const RetryPolicy& retry) {
    const PanelOptions options = store.Options();
    const std::string service = serviceOverride.empty() ? options.serviceUrl : serviceOverride;
    if (service.empty())
        return Fail("no service address: pass --service URL, or keep one with `{} options --service URL`", kTool);
    const std::vector<LanguageType> types = store.Languages();
    if (Offered(types).empty()) return Fail("no language is offered; set them with `{} languages --offer`", kTool);

    std::vector<LocalizeData> table = store.Table();
    const std::vector<Missing> missing = FindMissing(table, types);
    if (missing.empty()) {
        std::printf("Every word has its translations.\n");
        return kDone;
    }

    const std::string address = ServiceAddress(service);
    const std::string key = ChatGptApi::ApiKey(store.folder);
    std::size_t arrived = 0;
    for (std::size_t index = 0; index < missing.size(); ++index) {
        const Missing& item = missing[index];
        LocalizeData& entry = table[item.entry];
        Word& word = entry.wordContainer[item.word];
        std::fprintf(stderr, "\r\033[K[%zu/%zu] %s -> %s", index + 1, missing.size(), entry.WordId().c_str(),
                     LanguageName(word.supportedLanguage).c_str());
        std::fflush(stderr);
        const GptSubmitData request = TranslationRequest(entry, word, item.source, options);
        std::optional<std::string> answer;
        const bool ok = ChatGptApi::Submit(
            address, key, request, [&](const TranslateData& data) { answer = data.Message; }, retry);
        if (!ok || !answer) {
            std::fprintf(stderr, "\n");
            return Fail("translation stopped at \"{}\" ({}); {} of {} words arrived and are saved", entry.WordId(),
                        LanguageName(word.supportedLanguage), arrived, missing.size());
        }
        std::string text = *answer;
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        word.Write(text);
        ++arrived;
        // Saved word by word, so that a later failure keeps what has arrived.
        if (!store.Save(table, Prefix::Localize(store.folder))) return kFailed;
    }
    std::fprintf(stderr, "\n");
    std::printf("Translated %zu words.\n", arrived);
    return kDone;
}

/// A C++ source that builds the data folder's three resources into the game.
int Embed(const Store& store, const std::string& output) {
    const std::pair<const char*, fs::path> resources[] = {
        {Prefix::DefaultLanguageId, Prefix::DefaultLanguage(store.folder)},
        {Prefix::SupportedLanguageId, Prefix::SupportedLanguage(store.folder)},
        {Prefix::LocalizeId, Prefix::Localize(store.folder)},
    };
    std::ostringstream source;
    source << "// Made by " << kTool << " embed from the game's word table. Do not edit.\n"
           << "#include <memory>\n#include <string>\n\n"
           << "#include \"localization/text_asset.h\"\n#include \"localization/word_resources.h\"\n"
           << "#include \"platform/scene/resources.h\"\n\nnamespace skarveld {\n\nnamespace {\n";
    for (std::size_t index = 0; index < std::size(resources); ++index) {
        std::optional<std::string> bytes = Files::ReadAll(resources[index].second);
        if (!bytes)
            return Fail("{} is missing; import the word table and set the languages first",
                        resources[index].second.string());
        source << "const unsigned char kResource" << index << "[] = {";
        for (std::size_t at = 0; at < bytes->size(); ++at) {
            source << (at % 20 == 0 ? "\n   " : "") << ' ' << static_cast<int>(static_cast<unsigned char>((*bytes)[at]))
                   << ',';
        }
        source << "\n};\n";
    }
    source << "\ntemplate <std::size_t N>\nvoid Add(Resources& resources, const char* name, const unsigned char "
              "(&bytes)[N]) {\n"
           << "    resources.Register<TextAsset>(name, [&bytes] {\n"
           << "        return std::make_shared<TextAsset>(TextAsset{std::string(reinterpret_cast<const char*>(bytes), "
              "N)});\n"
           << "    });\n}\n\n}  // namespace\n\nvoid RegisterWordResources(Resources& resources) {\n";
    for (std::size_t index = 0; index < std::size(resources); ++index)
        source << "    Add(resources, \"" << resources[index].first << "\", kResource" << index << ");\n";
    source << "}\n\n}  // namespace skarveld\n";
    std::string error;
    if (!Files::WriteAtomic(output, source.str(), &error)) return Fail("cannot write {}: {}", output, error);
    return kDone;
}

/// What the command line asks for: the subcommand given and the values of every subcommand.
struct Request {
    std::string dataFolder;
    std::string csvFile;
    bool offerColumns = false;
    std::vector<std::string> offer;
    std::string defaultName;
    bool check = false;
    OptionEdits edits;
    std::string service;
    RetryPolicy retry;
    int pauseMilliseconds = static_cast<int>(RetryPolicy{}.pause.count());
    std::string output;

    CLI::App* import = nullptr;
    CLI::App* exportCommand = nullptr;
    CLI::App* languages = nullptr;
    CLI::App* key = nullptr;
    CLI::App* options = nullptr;
    CLI::App* translate = nullptr;
    CLI::App* embed = nullptr;
};

/// The subcommands and their options, each read into the request.
void DefineCommands(CLI::App& app, Request& request) {
    app.require_subcommand(1);
    app.add_option("--data-dir", request.dataFolder,
                   "The tool's data folder (default: $XDG_DATA_HOME/skarveld-localize)");

    request.import = app.add_subcommand("import", "Replace the stored word table with a CSV (';' between cells)");
    request.import->add_option("file", request.csvFile, "The CSV to read")->required();
    request.import->add_flag("--offer-columns", request.offerColumns,
                             "Also offer the CSV's language columns, in their order");

    request.exportCommand = app.add_subcommand("export", "Write the stored word table as CSV");
    request.exportCommand->add_option("file", request.csvFile, "The CSV to write")->required();

    request.languages = app.add_subcommand("languages", "Show or set the offered and the default language");
    request.languages
        ->add_option("--offer", request.offer, "The offered languages in drop-down order, such as English,Turkish")
        ->delimiter(',');
    request.languages->add_option("--default", request.defaultName,
                                  "The language a new game starts in before any choice");

    request.key = app.add_subcommand(
        "key",
        "Keep the translation service's access key in the credential store; the key is read from standard input");
    request.key->add_flag("--check", request.check, "Only tell whether a key is stored");

    OptionEdits& edits = request.edits;
    request.options = app.add_subcommand("options", "Show or set the translation options");
    request.options->add_option("--service", edits.service,
                                "The chat-completion service's address, such as https://host");
    request.options->add_option("--temperature", edits.temperature, "Sampling temperature")
        ->check(CLI::Range(0.0f, 2.0f));
    request.options->add_option("--max-tokens", edits.maxTokens, "Longest answer in tokens")
        ->check(CLI::PositiveNumber);
    request.options->add_option("--prompt", edits.prompt, "Opening instruction of each word's conversation");

    request.translate =
        app.add_subcommand("translate", "Ask the service for every missing word, saving each as it arrives");
    request.translate->add_option("--service", request.service, "The service's address for this run");
    request.translate
        ->add_option("--retries", request.retry.maxRateLimitRetries, "Tries after 'too many requests' (default 4)")
        ->check(CLI::NonNegativeNumber);
    request.translate
        ->add_option("--retry-pause", request.pauseMilliseconds, "First pause before such a try, in ms (default 2000)")
        ->check(CLI::NonNegativeNumber);

    request.embed = app.add_subcommand("embed", "Write a C++ source that builds the stored words into the game");
    request.embed->add_option("file", request.output, "The source to write")->required();
}

/// Does what the request asks on the data folder's store.
int Run(const Request& request) {
    const Store store{request.dataFolder.empty() ? DefaultDataFolder() : fs::path(request.dataFolder)};
    try {
        if (*request.import) return Import(store, request.csvFile, request.offerColumns);
        if (*request.exportCommand) return Export(store, request.csvFile);
        if (*request.languages) return Languages(store, request.offer, request.defaultName);
        if (*request.key) return StoreKey(request.check);
        if (*request.options) return EditOptions(store, request.edits);
        if (*request.translate) return Translate(store, request.service, request.retry);
        if (*request.embed) return Embed(store, request.output);
    } catch (const RecordDecodeError& error) {
        return Fail("a file of the data folder {} cannot be read: {}", store.folder.string(), error.what());
    }
    return kBadCommandLine;
}

}  // namespace

int RunLocalizeTool(int argc, char** argv) {
    CLI::App app{"Edits the game's word table: CSV exchange, offered languages, machine translation"};
    Request request;
    DefineCommands(app, request);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return kDone;
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            std::fputs(app.help().c_str(), stdout);
            return kDone;
        }
        std::fprintf(stderr, "%s: %s (see --help)\n", kTool, error.what());
        return kBadCommandLine;
    }
    request.retry.pause = std::chrono::milliseconds(request.pauseMilliseconds);
    return Run(request);
}

}  // namespace skarveld
