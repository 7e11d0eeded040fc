"""One module per check; each flags on the judge (`j.flag`) what it finds."""
