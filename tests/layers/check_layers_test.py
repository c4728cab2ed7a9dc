#!/usr/bin/env python3
"""scripts/check-layers on small scratch trees: a tree that keeps the rules passes, and each kind
of fault fails with the offending line named."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers")

ARCHITECTURE = """# Architecture

## Services that use other services

| service | may use |
|---|---|
| render | window |
"""

# A tree that keeps every rule: path -> text.
CLEAN = {
    "ARCHITECTURE.md": ARCHITECTURE,
    "platform/math/CMakeLists.txt": "limbrush_module(math)\n",
    "platform/math/Vec.h": "#pragma once\n",
    "platform/core/CMakeLists.txt": "limbrush_module(core DEPS math)\n",
    "platform/core/Time.cpp": '#include "platform/core/Time.h"\n#include "platform/math/Vec.h"\n',
    "platform/core/Time.h": "#pragma once\n",
    "platform/window/CMakeLists.txt": "limbrush_module(window DEPS core)\n",
    "platform/window/Window.h": '#include "platform/core/Time.h"\n',
    "platform/render/CMakeLists.txt": "limbrush_module(render DEPS core window PRIVATE_LIBS x)\n",
    "platform/render/Draw.cpp": '#include "platform/window/Window.h"\n',
    "game/flow/CMakeLists.txt": "limbrush_module(game_flow DEPS core)\n",
    "game/flow/GameState.h": '#include "platform/core/Time.h"\n',
    "game/course/CMakeLists.txt": "limbrush_module(game_course DEPS core game_flow)\n",
    "game/course/Level.cpp": '#include "game/flow/GameState.h"\n#include "platform/core/Time.h"\n',
    "content/CMakeLists.txt": "limbrush_module(content DEPS game_course)\n",
    "content/Levels.cpp": '#include "game/course/Level.h"\n',
    "app/CMakeLists.txt": "target_link_libraries(limbrush_app PUBLIC limbrush_content limbrush_render)\n",
    "app/Program.cpp": '#include "content/Levels.h"\n#include "platform/render/Draw.h"\n',
}


def run(changes):
    with tempfile.TemporaryDirectory() as root:
        for path, text in {**CLEAN, **changes}.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_rules_passes_silently(self):
        self.assertEqual(run({}), (0, ""))

    def test_each_fault_fails_and_names_its_line(self):
        cases = [
            ("an include up a layer",
             {"platform/core/Time.cpp": '#include "platform/core/Time.h"\n#include "game/flow/GameState.h"\n'},
             'platform/core/Time.cpp:2: #include "game/flow/GameState.h": platform/ may not include from game/'),
            ("platform's core reaching a service",
             {"platform/core/Time.h": '#include "platform/window/Window.h"\n'},
             "platform/core may not include platform/window"),
            ("a service the table does not allow",
             {"platform/window/Window.h": '#include "platform/render/Draw.h"\n'},
             "the service window may not use the service render"),
            ("an include the module does not declare",
             {"content/Levels.cpp": '#include "game/flow/GameState.h"\n'},
             "limbrush_content does not declare game_flow"),
            ("the program linking short of its includes",
             {"app/Program.cpp": '#include "platform/window/Window.h"\n'},
             "limbrush_app does not declare window"),
            ("a cycle between game modules through an include",
             {"game/flow/GameState.h": '#include "game/course/Level.h"\n',
              "game/flow/CMakeLists.txt": "limbrush_module(game_flow DEPS core game_course)\n"},
             "the modules course, flow depend on one another in a cycle"),
            ("a cycle declared in CMake alone",
             {"game/flow/CMakeLists.txt": "limbrush_module(game_flow DEPS core game_course)\n"},
             "the modules course, flow depend on one another in a cycle"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                status, out = run(changes)
                self.assertEqual(status, 1, out)
                self.assertIn(expected, out)


if __name__ == "__main__":
    unittest.main()
