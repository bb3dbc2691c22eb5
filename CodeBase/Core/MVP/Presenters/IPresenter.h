#pragma once

namespace Core::MVP::Presenters
{

// A presenter is active exactly while its view is enabled: Enable subscribes, Disable removes exactly
// those subscriptions. A presenter must tolerate several Enable/Disable cycles.
class IPresenter
{
public:
    virtual ~IPresenter() = default;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

} // namespace Core::MVP::Presenters
