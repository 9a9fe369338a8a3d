/*
 * Collects what a plug-in group declares about one effect type and creates its processes through
 * the attached function. Each Define call replaces earlier values, while options accumulate.
 */
#include "CEffectType.h"

#include <algorithm>

CEffectType::CEffectType(OSType typeID, OSType productID, std::int32_t category)
    : m_typeID(typeID), m_productID(productID), m_category(category) {}

CEffectType::~CEffectType() = default;

void CEffectType::DefineTypeNames(const char* names) {
    // A std::string cannot be assigned from a null pointer, so null becomes an empty text.
    m_names = names ? names : "";
}

void CEffectType::DefineSampleRateSupport(std::int32_t support) {
    m_sampleRateSupport = support;
}

void CEffectType::DefineStemFormats(std::int32_t input, std::int32_t output) {
    m_inputFormat = input;
    m_outputFormat = output;
    AddGestalt(29);
}

void CEffectType::AddGestalt(std::int32_t option) {
    if (!HasGestalt(option))
        m_gestalts.push_back(option);
    // The recursion ends at 30, which brings nothing further; on an empty list, AddGestalt(41)
    // leaves 41, 30.
    if (option == 41)
        AddGestalt(30);
}

void CEffectType::AttachEffectProcessCreator(ProcessCreator creator) {
    m_creator = creator;
}

bool CEffectType::HasGestalt(std::int32_t option) const {
    return std::find(m_gestalts.begin(), m_gestalts.end(), option) != m_gestalts.end();
}

CEffectProcess* CEffectType::CreateProcess() const {
    return m_creator ? m_creator() : nullptr;
}

CEffectTypeRTAS::CEffectTypeRTAS(OSType typeID, OSType productID, std::int32_t category)
    : CEffectType(typeID, productID, category) {}
