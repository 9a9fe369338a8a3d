/*
 * Hands out shared accessor objects, so that equal requests get the same one. CreateAccessor looks
 * a key up, builds the object on a miss and passes it to Insert, which decides which object stays.
 * Types with a value list first try a second index keyed by the unparsed spec text, which saves
 * parsing a spec seen before. The cache owns what it stores until it is destroyed, so callers must
 * not delete the result; text accessors bypass it.
 */
#include "model/AccessorCache.h"

#include "model/CAccessorMapped.h"
#include "model/ConverterText.h"
#include "model/NumericAccessors.h"
#include "model/ParamInfo.h"
#include "model/TextAccessors.h"

#include <string>
#include <tuple>
#include <type_traits>

// The values take part in the order: without them, two selectors on the same bits with different
// value lists would count as one key and share an accessor.
bool AccessorKey::operator<(const AccessorKey& other) const {
    return std::tie(variant, type, kind, lsb, msb, values) <
           std::tie(other.variant, other.type, other.kind, other.lsb, other.msb, other.values);
}

AccessorCache::AccessorCache() = default;

// Deletes through m_accessors only. Several spec entries may point to one accessor, so deleting
// through m_bySpec as well would free it twice.
AccessorCache::~AccessorCache() {
    for (auto& entry : m_accessors)
        delete entry.second;
    m_accessors.clear();
}

// Created on the first call; the language guarantees that concurrent first calls still construct
// it once.
AccessorCache& AccessorCache::Instance() {
    static AccessorCache cache;
    return cache;
}

IAccessor* AccessorCache::Find(const AccessorKey& key) const {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_accessors.find(key);
    return it == m_accessors.end() ? nullptr : it->second;
}

// Takes ownership of accessor, which must come from new. If another thread stored the key after
// the caller's Find, emplace changes nothing, the newcomer is deleted and the stored object is
// returned. Callers must go on with the returned pointer, not their own.
IAccessor* AccessorCache::Insert(const AccessorKey& key, IAccessor* accessor) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto result = m_accessors.emplace(key, accessor);
    if (!result.second)
        delete accessor;
    return result.first->second;
}

// Leaves field.values out on purpose: FindBySpec runs before the spec is parsed and RememberSpec
// after, and both must arrive at the same key.
AccessorCache::SpecKey AccessorCache::MakeSpecKey(const AccessorKey& field, const std::string& spec) {
    return SpecKey(field.variant, field.type, field.kind, field.lsb, field.msb, spec);
}

IAccessor* AccessorCache::FindBySpec(const AccessorKey& field, const std::string& spec) const {
    std::lock_guard<std::mutex> hold(m_lock);
    auto it = m_bySpec.find(MakeSpecKey(field, spec));
    return it == m_bySpec.end() ? nullptr : it->second;
}

// The accessor must already be held by the cache, since this index does not own it. An existing
// entry for the same text is kept.
void AccessorCache::RememberSpec(const AccessorKey& field, const std::string& spec,
                                 IAccessor* accessor) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_bySpec.emplace(MakeSpecKey(field, spec), accessor);
}

std::size_t AccessorCache::Size() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_accessors.size();
}

namespace {

// Passes a class as an ordinary argument without constructing it; a generic lambda gets it back
// through decltype(tag)::type.
template <class T> struct ClassTag {
    using type = T;
};

// Calls make with the tag of the kind's numeric class; null for other kinds.
template <class Make> IAccessor* ForNumericKind(std::int32_t kind, Make make) {
    // Only one case runs, but make is instantiated for every class listed, so its body has to
    // compile for all of them.
    switch (kind) {
    case kAccessorUBF8: return make(ClassTag<CAccessorUBF8>{});
    case kAccessorUBF8SF2: return make(ClassTag<CAccessorUBF8SF2>{});
    case kAccessorUBF8DP: return make(ClassTag<CAccessorUBF8DP>{});
    case kAccessorUBF8DM: return make(ClassTag<CAccessorUBF8DM>{});
    case kAccessorCMBSTS: return make(ClassTag<CAccessorCMBSTS>{});
    case kAccessorSBF8: return make(ClassTag<CAccessorSBF8>{});
    case kAccessorSBF8C64: return make(ClassTag<CAccessorSBF8C64>{});
    case kAccessorSBF8C2: return make(ClassTag<CAccessorSBF8C2>{});
    case kAccessorUBF8FXBUS1: return make(ClassTag<CAccessorUBF8FXBUS1>{});
    case kAccessorUBF8FXBUS2: return make(ClassTag<CAccessorUBF8FXBUS2>{});
    case kAccessorUBF8FXBUS3: return make(ClassTag<CAccessorUBF8FXBUS3>{});
    case kAccessorUBF8FOOTSW: return make(ClassTag<CAccessorUBF8FOOTSW>{});
    case kAccessorUBF8FOOTPEDAL: return make(ClassTag<CAccessorUBF8FOOTPEDAL>{});
    case kAccessorUBF8MFX1TYPE: return make(ClassTag<CAccessorUBF8MFX1TYPE>{});
    case kAccessorUBF8MFX2TYPE: return make(ClassTag<CAccessorUBF8MFX2TYPE>{});
    case kAccessorU16SampleNumWithDKIT: return make(ClassTag<CAcccessorU16SampleNumWithDKIT>{});
    case kAccessorUBF16B: return make(ClassTag<CAccessorUBF16B>{});
    case kAccessorSBF16B: return make(ClassTag<CAccessorSBF16B>{});
    case kAccessorUBF24B: return make(ClassTag<CAccessorUBF24B>{});
    case kAccessorUBF32B: return make(ClassTag<CAccessorUBF32B>{});
    case kAccessorUBF32BSF4: return make(ClassTag<CAccessorUBF32BSF4>{});
    case kAccessorSBF32B: return make(ClassTag<CAccessorSBF32B>{});
    case kAccessorBNKPGM: return make(ClassTag<CAccessorBNKPGM>{});
    case kAccessorUBF16L: return make(ClassTag<CAccessorUBF16L>{});
    case kAccessorSBF16L: return make(ClassTag<CAccessorSBF16L>{});
    case kAccessorUBF24L: return make(ClassTag<CAccessorUBF24L>{});
    case kAccessorSBF24L: return make(ClassTag<CAccessorSBF24L>{});
    default: return nullptr;
    }
}

// The kind alone decides the result; variant and bit positions play no part.
IAccessor* TextAccessor(std::int32_t kind) {
    switch (kind) {
    case kAccessorStr16: return GetTextAccessor16();
    case kAccessorStr24: return GetTextAccessor24();
    case kAccessorStrVZ32: return GetTextAccessorVZ32();
    case kAccessorStrV256: return GetTextAccessorV256();
    default: return nullptr;
    }
}

} // namespace

IAccessor* CreateAccessor(AccessorCache& cache, std::uint8_t variant, std::int32_t type,
                          std::int32_t kind, std::uint16_t lsb, std::uint16_t msb,
                          const char* spec) {
    switch (type) {
    case kParamText:
        return TextAccessor(kind);
    case kParamNumber:
    case kParamPiecewise:
    case kParamNumber2: {
        // The values stay empty here. The type is part of the key, so a plain accessor cannot be
        // mistaken for a mapped one on the same bits.
        AccessorKey key{variant, type, kind, lsb, msb, {}};
        if (IAccessor* found = cache.Find(key))
            return found;
        // Built without holding the lock, so two threads may both get here for one key; Insert
        // then keeps a single object.
        IAccessor* made = ForNumericKind(kind, [&](auto tag) -> IAccessor* {
            using T = typename decltype(tag)::type;
            return new T(variant, lsb, msb);
        });
        // A kind without a numeric class gives null, which must not be stored as if it were an
        // accessor.
        return made == nullptr ? nullptr : cache.Insert(key, made);
    }
    case kParamSelector:
    case kParamPopup:
    case kParamSwitch: {
        // These two kinds have no mapped form, so they are turned away before any lookup or
        // parsing.
        if (kind == kAccessorUBF24B || kind == kAccessorBNKPGM)
            return nullptr;
        AccessorKey key{variant, type, kind, lsb, msb, {}};
        const std::string text = spec ? spec : "";
        if (IAccessor* seen = cache.FindBySpec(key, text))
            return seen;
        // Completes the key; Find and Insert below depend on the values being filled in.
        ParseEnumSpec(spec, &key.values, nullptr, nullptr);
        // Differently written specs can parse to the same values. The second one then finds the
        // first one's accessor and only adds an entry for its own text.
        IAccessor* held = cache.Find(key);
        if (!held) {
            IAccessor* made = ForNumericKind(kind, [&](auto tag) -> IAccessor* {
                using T = typename decltype(tag)::type;
                // The early return above does not help the compiler, which still instantiates this
                // lambda for both classes; if constexpr drops the CAccessorMapped branch for them.
                if constexpr (std::is_same_v<T, CAccessorUBF24B> || std::is_same_v<T, CAccessorBNKPGM>)
                    return nullptr;
                else
                    return new CAccessorMapped<T>(variant, lsb, msb, key.values);
            });
            if (made == nullptr)
                return nullptr;
            held = cache.Insert(key, made);
        }
        // Remembers held rather than made, because Insert may have deleted made in favour of an
        // object stored earlier.
        cache.RememberSpec(key, text, held);
        return held;
    }
    default:
        return nullptr;
    }
}
