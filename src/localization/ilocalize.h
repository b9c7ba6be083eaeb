#pragma once

namespace skarveld {

/// A component that shows a localized text and re-reads it when the language changes.
class ILocalize {
public:
    virtual ~ILocalize() = default;
    /// Re-reads the word in the current language and shows it.
    virtual void UpdateLocalize() = 0;
};

}  // namespace skarveld
