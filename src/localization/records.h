#pragma once
/// The stored form of the localization records: JSON that names the type of its value and every
/// field, in declaration order. The game's resources and the tool's files share it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "localization/localize_data.h"
#include "localization/panel_options.h"

namespace skarveld {

/// Bytes that are not the stored form of the expected record.
class RecordDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Encode, decode and the empty value of one stored record type; defined for the types below.
template <class T>
struct RecordCodec;

#define SKARVELD_RECORD_CODEC(Type)                                         \
    template <>                                                             \
    struct RecordCodec<Type> {                                              \
        static std::string Encode(const Type& value);                       \
        /** Throws RecordDecodeError on malformed bytes or another type. */ \
        static Type Decode(std::string_view bytes);                         \
        static Type Empty();                                                \
    }

SKARVELD_RECORD_CODEC(SupportedLanguage);
SKARVELD_RECORD_CODEC(std::vector<LanguageType>);
SKARVELD_RECORD_CODEC(std::vector<LocalizeData>);
SKARVELD_RECORD_CODEC(PanelOptions);

#undef SKARVELD_RECORD_CODEC

}  // namespace skarveld
