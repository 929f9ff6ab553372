// Stand-ins of the command folder for subsystems not yet written (none at present).
