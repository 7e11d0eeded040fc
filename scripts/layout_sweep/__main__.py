"""`python scripts/layout_sweep ...` or, from scripts/, `python -m layout_sweep ...`."""
import sys
from pathlib import Path

if __package__ in (None, ""):
    # Run as a folder: the package is found beside it.
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
    from layout_sweep.cli import main
else:
    from .cli import main

sys.exit(main())
