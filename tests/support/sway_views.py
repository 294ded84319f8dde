#!/usr/bin/env python3
"""Prints sway's views, one a line, tab-separated: app_id, title, shell, pid, where the view's
client area stands on the output (x y w h), whether it floats, whether it has the focus."""
import json
import subprocess
import sys


def views(node, floating=False):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        yield node, floating
    for child in node.get("nodes", []):
        yield from views(child, floating)
    for child in node.get("floating_nodes", []):
        yield from views(child, True)


tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree", "-r"], check=True,
                                 capture_output=True, text=True).stdout)
for view, floating in views(tree):
    outer, inner = view["rect"], view["window_rect"]
    print("\t".join([
        view.get("app_id") or "", view.get("name") or "", view.get("shell") or "",
        str(view["pid"]),
        f'{outer["x"] + inner["x"]} {outer["y"] + inner["y"]} {inner["width"]} {inner["height"]}',
        "floating" if floating else "tiled", "focused" if view.get("focused") else "unfocused"]))
sys.stdout.flush()
