"""What both test servers' control channels share: a command is a JSON object with a text "cmd",
run by the method _cmd_<cmd> of the server's commands; a bad command gets an error reply."""


class CommandDispatcher:
    """Runs control commands on a server; each reply is a JSON-able object."""

    def __init__(self, server):
        self.server = server

    def run(self, request):
        try:
            if not isinstance(request, dict) or not isinstance(request.get("cmd"), str):
                raise ValueError("a command is an object with a text \"cmd\"")
            handler = getattr(self, "_cmd_" + request["cmd"], None)
            if handler is None:
                raise ValueError("unknown command %s" % request["cmd"])
            return {"ok": True, **(handler(request) or {})}
        except (ValueError, TypeError, KeyError) as error:
            return {"ok": False, "error": str(error)}
