// The guard a caller puts around a bulk transfer: it ends the transfer on every
// path out once armed.
#pragma once

#include "midi/IRemoteMIDI.h"

class TransferScope {
public:
    explicit TransferScope(W35807::IRemoteMIDI* link, bool armed = false)
        : m_link(link), m_armed(armed) {}
    ~TransferScope() { Release(); }
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

    // Ends the transfer when armed; harmless twice.
    void Release() {
        if (m_armed && m_link)
            m_link->EndTransfer();
        m_armed = false;
    }

private:
    W35807::IRemoteMIDI* m_link;
    bool m_armed;
};
