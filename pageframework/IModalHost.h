// The layer that hosts a browser page modally: the page sets the close flag
// and the root screen's idle step closes the host and deletes the page.
#pragma once

class IModalHost {
public:
    virtual ~IModalHost() = default;
    virtual void SetCloseFlag(bool close) = 0;
    virtual bool GetCloseFlag() const = 0;
};
