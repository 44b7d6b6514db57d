#pragma once

namespace httplib {
class Server;
}

namespace zuv::studio {

struct StudioContext;
class HostQueue;
class RequestGuard;

// The pages, the bundle, the event stream and the pages' actions. Actions that touch the
// component are queued for the host thread; the handler waits for the answer.
void AddRoutes(httplib::Server& http, StudioContext& context, HostQueue& queue,
               const RequestGuard& guard);

}  // namespace zuv::studio
