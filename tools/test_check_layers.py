#!/usr/bin/env python3
"""Cases for check-layers.py: small source trees written out here, one per case."""
import importlib.util
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("check_layers", os.path.join(HERE, "check-layers.py"))
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def tree(files):
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, "src", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


class CheckLayersTest(unittest.TestCase):
    CASES = [
        # (name, files, expected fault fragments)
        ("downward include", {"units/Device.cpp": '#include "store/Subject.h"\n'}, []),
        ("same layer, other folder", {"app/AppContext.cpp": '#include "mainwindow/WindowsManager.h"\n'}, []),
        ("same layer, both ways", {"presets/workflows/A.cpp": '#include "firmware/B.h"\n',
                                   "firmware/B.cpp": '#include "presets/workflows/A.h"\n'}, []),
        ("upward include", {"protocol/CmdSender.cpp": '#include "store/UidTable.h"\n'},
         ["protocol/CmdSender.cpp:1: includes store/UidTable.h of layer 'store' from layer 'protocol'"]),
        ("upward from a header, later line",
         {"store/UiDataController.h": '#pragma once\n\n#include "groups/model/GroupManager.h"\n'},
         ["store/UiDataController.h:3: includes groups/model/GroupManager.h of layer 'groupmodel'"]),
        ("subfolder below its parent folder",
         {"groups/model/Group.cpp": '#include "groups/widgets/GroupWidget.h"\n'},
         ["of layer 'groupwidgets' from layer 'groupmodel'"]),
        ("parent folder above its subfolder", {"sections/EqWindow.cpp": '#include "sections/data/Eq.h"\n'}, []),
        ("file in a folder of no layer", {"groups/Group.cpp": "int x;\n"}, ["groups/Group.cpp: in a folder of no layer"]),
        ("generated and system headers", {"mixer/A.cpp": '#include "ui_A.h"\n#include <QWidget>\n'}, []),
        ("spaces after the hash", {"units/A.cpp": '#  include "mixer/MixerWindow.h"\n'},
         ["units/A.cpp:1: includes mixer/MixerWindow.h"]),
    ]

    def test_cases(self):
        for name, files, expected in self.CASES:
            with self.subTest(name):
                root = tree(files)
                try:
                    faults = check_layers.check(root.name)
                finally:
                    root.cleanup()
                self.assertEqual(len(faults), len(expected), faults)
                for fault, fragment in zip(faults, expected):
                    self.assertIn(fragment, fault)


if __name__ == "__main__":
    sys.exit(unittest.main())
