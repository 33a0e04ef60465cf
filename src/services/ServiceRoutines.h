#pragma once

#include <memory>
#include <utility>

#include "platform/engine/Routine.h"
#include "services/IMainAppService.h"

// The routines one kit service runs on the kit object, and the callbacks it hands to SDKs. Each routine
// ends at its next step, and each callback does nothing, once the service that made it is gone, so
// that nothing steps into a freed service. Main thread only.
class ServiceRoutines {
public:
    explicit ServiceRoutines(IMainAppService* service) : _service(service) {}

    // Starts the routine on the kit object and returns its handle; 0 when it could not start.
    IMainAppService::RoutineHandle Start(engine::Routine routine);
    // Stops a routine started here and clears the handle; 0 is ignored.
    void Stop(IMainAppService::RoutineHandle& handle);
    // The routine, ending once the owner of this object is gone: for routines handed to callers.
    engine::Routine Guard(engine::Routine routine) const;
    // The callback, doing nothing once the owner of this object is gone.
    template <class F>
    auto Guarded(F callback) const {
        return [alive = std::weak_ptr<int>(_alive), callback = std::move(callback)](auto&&... args) mutable {
            if (!alive.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

private:
    IMainAppService* _service;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
