SNNS pattern definition file V3.2
