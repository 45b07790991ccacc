"""The modules that tools/play-scenes.py writes the play screens' scene files from."""
