#pragma once
/// A per-type identity that works for incomplete types, so headers can name their collaborators by
/// forward declaration alone.

namespace skarveld {

using TypeKey = const void*;

template <class T>
struct TypeKeyOf {
    static constexpr char anchor = 0;
};

template <class T>
constexpr TypeKey KeyOf() {
    return &TypeKeyOf<T>::anchor;
}

}  // namespace skarveld
