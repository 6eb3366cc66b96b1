#!/usr/bin/env python3
"""Draws the flame chart of one thread of a JSON trace as an HTML page.

flamechart.py TRACE.json OUT.html [TITLE [FROM_MS TO_MS]]

The trace is the Trace Event Format that the runtime writes with
STYLEWARDEN_TRACE=<file>.json: one complete ("X") event per call. The chart
shows the
thread with the most events: time runs left to right, each call is a bar
below the call it was made from, coloured by its name. Bars narrower than
half a pixel are left out. With FROM_MS and TO_MS (milliseconds from the
start of the thread) a second chart shows that stretch of time enlarged. Render it with a headless browser, for instance:

  chromium --headless --disable-gpu --no-sandbox --window-size=1200,560 \\
    --screenshot=chart.png OUT.html
"""
import collections
import hashlib
import html
import json
import sys

WIDTH = 1160
ROW = 17
TOP = 64


def calls_of(events):
    """(start, end, depth, name) of every call, in nanoseconds."""
    # In whole nanoseconds, as written, so that a call that begins where the
    # one before it ended is not taken for its callee.
    spans = sorted((round(event["ts"] * 1000), -(round(event["ts"] * 1000) + round(event["dur"] * 1000)), event["name"])
                   for event in events if event["ph"] == "X")
    open_ends, calls = [], []
    for start, negative_end, name in spans:
        while open_ends and open_ends[-1] <= start:
            open_ends.pop()
        calls.append((start, -negative_end, len(open_ends), name))
        open_ends.append(-negative_end)
    return calls


def tick_step(span):
    """A step of 1, 2 or 5 times a power of ten that gives at most ten ticks."""
    step = 0.001
    while span / step > 10:
        for factor in (2, 2.5, 2):
            step *= factor
            if span / step <= 10:
                break
    return step


def colour(name):
    digest = hashlib.md5(name.encode()).digest()
    return "hsl(%d, 70%%, %d%%)" % (10 + digest[0] % 40, 55 + digest[1] % 20)


def chart(calls, begin, end, caption):
    """One SVG: the calls that overlap [begin, end], clipped to it."""
    scale = WIDTH / max(end - begin, 1)
    shown = []
    for start, finish, level, name in calls:
        left, right = max(start, begin), min(finish, end)
        if (right - left) * scale >= 0.5:
            shown.append((start, finish, left, right, level, name))
    depth = max(call[4] for call in shown) + 1
    height = TOP + depth * ROW + 30
    bars = []
    for start, finish, left, right, level, name in shown:
        width = (right - left) * scale
        x = 20 + (left - begin) * scale
        y = TOP + level * ROW
        label = html.escape(name) if width > 7 * len(name) + 6 else ""
        bars.append('<g><title>%s: %.3f ms</title><rect x="%.1f" y="%d" width="%.1f" height="%d" fill="%s"/>'
                    '<text x="%.1f" y="%d">%s</text></g>'
                    % (html.escape(name), (finish - start) / 1000000, x, y, width, ROW - 1, colour(name),
                       x + 3, y + 13, label))
    span_ms = (end - begin) / 1000000
    step = tick_step(span_ms)
    ticks = []
    count = 0
    while count * step <= span_ms:
        x = 20 + count * step * 1000000 * scale
        ticks.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d"/><text x="%.1f" y="%d">%g ms</text>'
                     % (x, TOP - 6, x, height - 24, x + 2, TOP - 10, round(count * step, 3)))
        count += 1
    return ('<svg width="%d" height="%d"><text class="caption" x="20" y="22">%s</text>%s%s'
            '<text x="20" y="%d">%d calls drawn, %d levels, %.3f ms</text></svg>'
            % (WIDTH + 40, height, html.escape(caption), "".join(ticks), "".join(bars), height - 8, len(bars),
               depth, span_ms))


def main():
    trace_path, out_path = sys.argv[1], sys.argv[2]
    title = sys.argv[3] if len(sys.argv) > 3 else trace_path
    with open(trace_path, encoding="utf-8") as handle:
        events = json.load(handle)["traceEvents"]
    per_thread = collections.defaultdict(list)
    for event in events:
        per_thread[event["tid"]].append(event)
    thread = max(per_thread, key=lambda tid: len(per_thread[tid]))
    calls = calls_of(per_thread[thread])
    begin = min(start for start, _, _, _ in calls)
    end = max(finish for _, finish, _, _ in calls)
    charts = [chart(calls, begin, end, "The whole run, thread %d" % thread)]
    if len(sys.argv) > 5:
        low, high = begin + float(sys.argv[4]) * 1000000, begin + float(sys.argv[5]) * 1000000
        charts.append(chart(calls, low, high, "Enlarged: %s to %s ms" % (sys.argv[4], sys.argv[5])))
    page = """<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body {{ margin: 0; background: #fafafa; font: 12px DejaVu Sans, sans-serif; overflow: hidden; }}
h1 {{ font-size: 15px; margin: 10px 20px 0; }}
rect {{ stroke: #fafafa; stroke-width: 0.5; }}
line {{ stroke: #ccc; }}
text {{ fill: #222; }}
.caption {{ font-weight: bold; }}
</style></head><body><h1>{title}</h1>
{charts}
</body></html>
""".format(title=html.escape(title), charts="\n".join(charts))
    with open(out_path, "w", encoding="utf-8") as handle:
        handle.write(page)


main()
