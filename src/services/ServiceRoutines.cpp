/*
 * Wraps routines so that they end once the object that started them is destroyed.
 */
#include "services/ServiceRoutines.h"

IMainAppService::RoutineHandle ServiceRoutines::Start(engine::Routine routine) {
    return _service->StartRoutine(Guard(std::move(routine)));
}

void ServiceRoutines::Stop(IMainAppService::RoutineHandle& handle) {
    if (handle != 0) _service->StopRoutine(handle);
    handle = 0;
}

engine::Routine ServiceRoutines::Guard(engine::Routine routine) const {
    // Only a weak pointer is held; a shared one would keep the token alive and the check would
    // never end the routine.
    return [alive = std::weak_ptr<int>(_alive), routine = std::move(routine)]() mutable {
        return alive.expired() ? engine::Wait::Done() : routine();
    };
}
