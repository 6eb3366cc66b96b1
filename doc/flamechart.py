#!/usr/bin/env python3
"""Draws the flame chart of one thread of a JSON trace as an HTML page.

flamechart.py TRACE.json OUT.html [TITLE]

The trace is the Trace Event Format that the runtime writes with
STYLEWARDEN_TRACE=<file>.json: B/E events per thread. The chart shows the
thread with the most events: time runs left to right, each call is a bar
below the call it was made from, coloured by its name. Bars narrower than
half a pixel are left out. Render it with a headless browser, for instance:

  chromium --headless --disable-gpu --no-sandbox --window-size=1200,560 \\
    --screenshot=chart.png OUT.html
"""
import collections
import hashlib
import html
import json
import sys

WIDTH = 1160
ROW = 18
TOP = 64


def calls_of(events):
    """(start, end, depth, name) of every closed call, in microseconds."""
    stack, calls = [], []
    for event in events:
        if event["ph"] == "B":
            stack.append((event["ts"], event["name"]))
        elif event["ph"] == "E" and stack:
            start, name = stack.pop()
            calls.append((start, event["ts"], len(stack), name))
    return calls


def colour(name):
    digest = hashlib.md5(name.encode()).digest()
    return "hsl(%d, 70%%, %d%%)" % (10 + digest[0] % 40, 55 + digest[1] % 20)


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
    scale = WIDTH / max(end - begin, 1)
    depth = max(level for _, _, level, _ in calls) + 1
    height = TOP + depth * ROW + 30
    bars = []
    for start, finish, level, name in calls:
        width = (finish - start) * scale
        if width < 0.5:
            continue
        x = 20 + (start - begin) * scale
        y = TOP + level * ROW
        label = html.escape(name) if width > 7 * len(name) + 6 else ""
        bars.append('<g><title>%s: %.3f ms</title><rect x="%.1f" y="%d" width="%.1f" height="%d" fill="%s"/>'
                    '<text x="%.1f" y="%d">%s</text></g>'
                    % (html.escape(name), (finish - start) / 1000, x, y, width, ROW - 1, colour(name),
                       x + 3, y + 13, label))
    ticks = []
    span_ms = (end - begin) / 1000
    step = 1
    while span_ms / step > 10:
        step *= 10 if str(step)[0] == "5" or step < 1 else 2 if str(step)[0] == "1" else 2.5
    tick = 0
    while tick <= span_ms:
        x = 20 + tick * 1000 * scale
        ticks.append('<line x1="%.1f" y1="%d" x2="%.1f" y2="%d"/><text x="%.1f" y="%d">%g ms</text>'
                     % (x, TOP - 6, x, height - 24, x + 2, TOP - 10, tick))
        tick += step
    page = """<!DOCTYPE html><html><head><meta charset="utf-8"><style>
body {{ margin: 0; background: #fafafa; font: 12px DejaVu Sans, sans-serif; }}
h1 {{ font-size: 15px; margin: 10px 20px 0; }}
rect {{ stroke: #fafafa; stroke-width: 0.5; }}
line {{ stroke: #ccc; }}
text {{ fill: #222; }}
</style></head><body><h1>{title}</h1>
<svg width="{svg_width}" height="{height}">{ticks}{bars}
<text x="20" y="{legend_y}">{calls} calls drawn of thread {thread}, {depth} levels, {span:.1f} ms</text></svg>
</body></html>
""".format(title=html.escape(title), svg_width=WIDTH + 40, height=height, ticks="".join(ticks),
           bars="".join(bars), legend_y=height - 8, calls=len(bars), thread=thread, depth=depth, span=span_ms)
    with open(out_path, "w", encoding="utf-8") as handle:
        handle.write(page)


main()
