/*
 * Checks a token's stated size before handing it to the host.
 */
#include "DaeServices.h"

#include <cstring>

#include "IKitHost.h"
#include "KitEntryPoints.h"

ComponentResult FicSDSDispatchToken(const void* token) {
    if (!token || !KitGetHost())
        return kKitErrUnknownItem;
    const auto* bytes = static_cast<const std::uint8_t*>(token);
    // Low byte first; 38 is the smallest size that covers this word itself.
    const std::uint16_t size = static_cast<std::uint16_t>(bytes[36] | (bytes[37] << 8));
    if (size < 38)
        return kKitErrUnknownItem;
    return KitGetHost()->DispatchToken(token, size);
}
