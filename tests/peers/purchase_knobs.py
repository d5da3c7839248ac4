"""How the purchase server answers: the knobs a test sets, global or per endpoint, each checked
before any is changed. tests/peers/README.md describes every knob."""

import copy

ENDPOINTS = ("purchasePlaystore", "purchaseAppstore", "csNameCreate", "csReward")
KNOBS = {
    "result": 0,                 # the answer's result (0 accepts; 1 refuses)
    "status": 200,               # the HTTP status of the answer
    "delay": 0.0,                # seconds between reading the request and answering
    "answer": "normal",          # normal | drop | no_result | not_json | oversized | empty
    "oversized_bytes": 1 << 20,  # the body size of answer "oversized"
    "cs_name": None,             # the csName of csNameCreate (None: "cs" and a running number)
    "rewards": [],               # the rewards of csReward: [{"type": "carat", "value": 1}, ...]
}
ANSWERS = ("normal", "drop", "no_result", "not_json", "oversized", "empty")


def is_whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def check_knob(name, value):
    if name == "result" and not is_whole(value):
        raise ValueError("result is a whole number")
    if name == "status" and not (is_whole(value) and 200 <= value <= 599):
        raise ValueError("status is an HTTP status 200..599")
    if name == "delay" and not (isinstance(value, (int, float)) and not isinstance(value, bool)
                                and 0 <= value <= 600):
        raise ValueError("delay is 0..600 seconds")
    if name == "answer" and value not in ANSWERS:
        raise ValueError("answer is one of %s" % (ANSWERS,))
    if name == "oversized_bytes" and not (is_whole(value) and 0 <= value <= 1 << 28):
        raise ValueError("oversized_bytes is 0..%d" % (1 << 28))
    if name == "cs_name" and value is not None and not isinstance(value, str):
        raise ValueError("cs_name is a text or null")
    if name == "rewards" and not (isinstance(value, list) and all(isinstance(r, dict) for r in value)):
        raise ValueError("rewards is a list of objects")


class Knobs:
    """The current knobs: global values and, under "endpoints", values for one endpoint only."""

    def __init__(self):
        self.start = {"global": dict(KNOBS), "endpoints": {}}
        self.current = copy.deepcopy(self.start)

    @staticmethod
    def _merged(base, changes):
        if not isinstance(changes, dict):
            raise ValueError("knobs is an object")
        merged = copy.deepcopy(base)
        for name, value in changes.items():
            if name == "endpoints":
                if not isinstance(value, dict):
                    raise ValueError("endpoints is an object of endpoint names")
                for endpoint, knobs in value.items():
                    if endpoint not in ENDPOINTS:
                        raise ValueError("unknown endpoint %s" % endpoint)
                    if not isinstance(knobs, dict):
                        raise ValueError("the knobs of %s are an object" % endpoint)
                    for knob, knob_value in knobs.items():
                        if knob not in KNOBS:
                            raise ValueError("unknown knob %s" % knob)
                        check_knob(knob, knob_value)
                    merged["endpoints"].setdefault(endpoint, {}).update(knobs)
            elif name in KNOBS:
                check_knob(name, value)
                merged["global"][name] = value
            else:
                raise ValueError("unknown knob %s" % name)
        return merged

    def set(self, changes):
        self.current = self._merged(self.current, changes)

    def set_start(self, changes):
        self.start = self._merged(self.start, changes)
        self.current = copy.deepcopy(self.start)

    def reset(self):
        self.current = copy.deepcopy(self.start)

    def for_endpoint(self, endpoint):
        return {**self.current["global"], **self.current["endpoints"].get(endpoint, {})}

    def snapshot(self):
        return {**copy.deepcopy(self.current["global"]),
                "endpoints": copy.deepcopy(self.current["endpoints"])}
