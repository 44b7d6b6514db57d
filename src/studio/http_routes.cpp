#include "studio/http_routes.h"

#include <httplib.h>

#include <chrono>

#include "studio/host_queue.h"
#include "studio/request_guard.h"
#include "studio/studio_context.h"
#include "studio/studio_editor.h"
#include "studio/studio_explorer.h"
#include "studio/web_assets.h"
#include "zuveza/error.h"

namespace zuv::studio {

namespace {

using nlohmann::json;

constexpr char kPage[] =
    "<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<title>ZuvezaVovozev Studio</title><link rel=\"stylesheet\" href=\"/studio.css\">"
    "</head><body><div id=\"app\"></div><script src=\"/studio.js\"></script></body></html>";

constexpr char kPolicy[] =
    "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
    "frame-ancestors 'none'; base-uri 'none'; form-action 'none'";

void Answer(httplib::Response& response, const json& body, int status = 200) {
  response.status = status;
  response.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace),
                       "application/json");
}

// Runs `action` on the host thread; a failed event answers the component's error, and the
// editors the action opened come along so that the explorer page can open them.
void OnHost(HostQueue& queue, StudioContext& context, httplib::Response& response,
            std::function<json()> action) {
  std::future<json> answer = queue.Post([&context, action = std::move(action)]() -> json {
    context.opened.clear();
    json body;
    try {
      body = {{"result", action()}};
    } catch (const Error& e) {
      body = FailureAnswer(e.Number(), e.Source(), e.Description());
    }
    body["opened"] = context.opened;
    context.opened.clear();
    return body;
  });
  try {
    Answer(response, answer.get());
  } catch (const std::exception& e) {
    Answer(response, {{"failure", e.what()}}, 503);
  }
}

json Body(const httplib::Request& request) {
  json body = json::parse(request.body, nullptr, false);
  return body.is_object() ? body : json::object();
}

void AddEditorRoutes(httplib::Server& http, StudioContext& context, HostQueue& queue) {
  // Every action names its window; one that has closed answers 404 with nothing touched.
  auto on_editor = [ctx = &context, q = &queue](
                       const httplib::Request& request, httplib::Response& response,
                       std::function<json(StudioEditor&, const json&)> act) {
    const std::string id = request.matches[1];
    const json body = Body(request);
    OnHost(*q, *ctx, response, [ctx, id, body, act]() -> json {
      auto found = ctx->editors.find(id);
      if (found == ctx->editors.end()) return {{"gone", true}};
      Ref<StudioEditor> editor(found->second);
      return act(*editor, body);
    });
  };
  const auto code = [](const json& body) { return body.value("code", std::string()); };

  http.Get(R"(/api/editor/(e\d+))", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [](StudioEditor& e, const json&) { return e.State(); });
  });
  http.Post(R"(/api/editor/(e\d+)/diagnose)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [=](StudioEditor& e, const json& b) { return e.Diagnose(code(b)); });
  });
  http.Post(R"(/api/editor/(e\d+)/check-name)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [](StudioEditor& e, const json& b) {
      return json(e.CheckName(b.value("name", std::string())));
    });
  });
  http.Post(R"(/api/editor/(e\d+)/let-name)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [](StudioEditor& e, const json& b) {
      e.LetName(b.value("name", std::string()));
      return e.State();
    });
  });
  http.Post(R"(/api/editor/(e\d+)/let-description)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [](StudioEditor& e, const json& b) {
      e.LetDescription(b.value("description", std::string()));
      return json(true);
    });
  });
  http.Post(R"(/api/editor/(e\d+)/variables)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [=](StudioEditor& e, const json& b) {
      return e.ApplyVariables(code(b), b.value("variables", json::array()));
    });
  });
  http.Post(R"(/api/editor/(e\d+)/check)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [=](StudioEditor& e, const json& b) { return json(e.Check(code(b))); });
  });
  http.Post(R"(/api/editor/(e\d+)/run)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [=](StudioEditor& e, const json& b) {
      return e.Run(code(b), b.value("inputs", json::object()));
    });
  });
  http.Post(R"(/api/editor/(e\d+)/save)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [=](StudioEditor& e, const json& b) {
      e.Save(code(b));
      return e.State();
    });
  });
  http.Post(R"(/api/editor/(e\d+)/close)", [=](const auto& rq, auto& rs) {
    on_editor(rq, rs, [](StudioEditor& e, const json&) {
      e.Close();
      return json(true);
    });
  });
  // Not queued: the host thread is busy with the very run this stops.
  http.Post(R"(/api/editor/(e\d+)/stop)", [ctx = &context](const auto& rq, auto& rs) {
    ctx->SwitchOf(rq.matches[1])->Stop();
    Answer(rs, {{"result", true}});
  });
}

void AddExplorerRoutes(httplib::Server& http, StudioContext& context, HostQueue& queue) {
  auto on_explorer = [ctx = &context, q = &queue](httplib::Response& response,
                                                  std::function<json(StudioExplorer&)> act) {
    OnHost(*q, *ctx, response, [ctx, act]() -> json {
      if (!ctx->explorer) return {{"gone", true}};
      Ref<StudioExplorer> explorer(ctx->explorer);
      return act(*explorer);
    });
  };
  const auto name = [](const httplib::Request& rq) { return Body(rq).value("name", ""); };
  http.Get("/api/explorer", [=](const auto&, auto& rs) {
    on_explorer(rs, [](StudioExplorer& x) { return x.List(); });
  });
  http.Post("/api/explorer/new", [=](const auto&, auto& rs) {
    on_explorer(rs, [](StudioExplorer& x) {
      x.New();
      return json(true);
    });
  });
  http.Post("/api/explorer/open", [=](const auto& rq, auto& rs) {
    on_explorer(rs, [n = name(rq)](StudioExplorer& x) {
      x.Open(n);
      return json(true);
    });
  });
  http.Post("/api/explorer/delete", [=](const auto& rq, auto& rs) {
    on_explorer(rs, [n = name(rq)](StudioExplorer& x) {
      x.Delete(n);
      return x.List();
    });
  });
  http.Post("/api/explorer/close", [=](const auto&, auto& rs) {
    on_explorer(rs, [](StudioExplorer& x) {
      x.Close();
      return json(true);
    });
  });
}

void AddStreamRoutes(httplib::Server& http, StudioContext& context) {
  http.Get("/api/events", [ctx = &context](const httplib::Request& request, httplib::Response& rs) {
    std::shared_ptr<EventHub::Stream> stream =
        ctx->hub.Subscribe(request.get_param_value("window"));
    rs.set_chunked_content_provider("text/event-stream", [stream](size_t, httplib::DataSink& sink) {
      std::optional<std::string> frame = stream->Next(std::chrono::milliseconds(1000));
      if (!frame) return false;
      return sink.write(frame->data(), frame->size());
    });
  });
  http.Post(R"(/api/message/(\d+)/close)", [ctx = &context](const auto& rq, auto& rs) {
    ctx->hub.CloseMessage(std::stoll(rq.matches[1]));
    Answer(rs, {{"result", true}});
  });
}

void AddPageRoutes(httplib::Server& http) {
  const auto page = [](const httplib::Request&, httplib::Response& rs) {
    rs.set_header("Content-Security-Policy", kPolicy);
    rs.set_content(kPage, "text/html; charset=utf-8");
  };
  http.Get("/", page);
  http.Get(R"(/editor/(e\d+))", page);
  http.Get("/studio.js", [](const auto&, auto& rs) {
    rs.set_header("Content-Encoding", "gzip");
    rs.set_content(std::string(StudioScript()), "text/javascript; charset=utf-8");
  });
  http.Get("/studio.css", [](const auto&, auto& rs) {
    rs.set_header("Content-Encoding", "gzip");
    rs.set_content(std::string(StudioStyle()), "text/css; charset=utf-8");
  });
}

}  // namespace

void AddRoutes(httplib::Server& http, StudioContext& context, HostQueue& queue,
               const RequestGuard& guard) {
  http.set_pre_routing_handler([g = &guard](const httplib::Request& rq, httplib::Response& rs) {
    return g->Admit(rq, rs) ? httplib::Server::HandlerResponse::Unhandled
                            : httplib::Server::HandlerResponse::Handled;
  });
  AddPageRoutes(http);
  AddStreamRoutes(http, context);
  AddExplorerRoutes(http, context, queue);
  AddEditorRoutes(http, context, queue);
}

}  // namespace zuv::studio
